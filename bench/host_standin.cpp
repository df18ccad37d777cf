// The benchmarks' host: library loading, objects, routine calls and the host services.
#include "bench/host_standin.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace morvex::bench {
namespace {

// The one host of the process: the services reach it through here.
HostStandIn *gHost = nullptr;

// The parameters of one expression call; its address is the cookie the routine passes back.
struct ExpressionParams {
  // `next` is the index of the word fetchNext returns, and fetchFirst sets it to 1.
  const HostWord *words;
  std::size_t next;
};

// Resolves an export of the loaded library and casts it to the caller's function type; a missing
// export ends the program.
template <class Function>
Function entryPoint(void *library, const char *name) {
  void *address = dlsym(library, name);
  if (!address) {
    std::fprintf(stderr, "the extension does not export %s\n", name);
    std::exit(1);
  }
  return reinterpret_cast<Function>(address);
}

} // namespace

HostStandIn::HostStandIn(const char *libraryPath) {
  library_ = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    std::fprintf(stderr, "cannot load %s: %s\n", libraryPath, dlerror());
    std::exit(1);
  }
  // The static services take no host argument and reach this object through gHost, so it is set
  // before the first call into the extension.
  gHost = this;
  runHeader_.GenerateEvent = generateEvent;
  runHeader_.FetchFirstExpressionParam = fetchFirst;
  runHeader_.FetchNextExpressionParam = fetchNext;
  runHeader_.FetchActionParam = fetchAction;
  runHeader_.FetchActionParamFloat = fetchActionFloat;
  // Fills infos_ with the action, condition and expression tables that the calls below index by
  // code.
  entryPoint<host::GetRunObjectInfosFn>(library_, "GetRunObjectInfos")(nullptr, &infos_);
  dataSize_ = entryPoint<host::GetRunObjectDataSizeFn>(library_, "GetRunObjectDataSize");
  create_ = entryPoint<host::CreateRunObjectFn>(library_, "CreateRunObject");
  destroy_ = entryPoint<host::DestroyRunObjectFn>(library_, "DestroyRunObject");
}

HostStandIn::~HostStandIn() {
  // Cleared before unloading; every object must already be destroyed, since destroyObject calls
  // into the library.
  gHost = nullptr;
  dlclose(library_);
}

host::ObjectHeader *HostStandIn::createObject(const std::vector<std::string> &functions,
                                              const std::vector<std::string> &members,
                                              bool verify) {
  // The zeroed buffer has room beyond the reported size, and its zeros end each name: strncpy
  // copies at most kNameEntrySize - 1 bytes, so a longer name is cut and still ends in the zero
  // after it.
  std::vector<char> edit(host::editStructureSize(functions.size(), members.size()) +
                         sizeof(host::EditStructure));
  auto *structure = reinterpret_cast<host::EditStructure *>(edit.data());
  structure->size =
      static_cast<std::uint32_t>(host::editStructureSize(functions.size(), members.size()));
  structure->version = host::kEditVersion;
  structure->verifyFunctionNames = verify ? 1 : 0;
  structure->functionCount = static_cast<std::int32_t>(functions.size());
  structure->memberCount = static_cast<std::int32_t>(members.size());
  char *entry = structure->names;
  for (const auto *list : {&functions, &members}) {
    for (const std::string &name : *list) {
      std::strncpy(entry, name.c_str(), host::kNameEntrySize - 1);
      entry += host::kNameEntrySize;
    }
  }
  // The extension reports how large the object must be for this edit structure; the block is
  // zeroed and given its header before CreateRunObject, so the services are in place during
  // creation.
  const auto size = static_cast<std::size_t>(dataSize_(&runHeader_, structure));
  auto *object = static_cast<host::ObjectHeader *>(std::calloc(1, size));
  object->runHeader = &runHeader_;
  if (create_(object, structure, 0) != 0) {
    std::fprintf(stderr, "CreateRunObject failed\n");
    std::exit(1);
  }
  return object;
}

void HostStandIn::destroyObject(host::ObjectHeader *object) {
  // The extension releases what it holds before the calloc'd block is freed.
  destroy_(object, 0);
  std::free(object);
}

HostWord HostStandIn::action(host::ObjectHeader *object, int code,
                             std::initializer_list<HostWord> fetched) {
  // An action's event lines may run another action through GenerateEvent; saving and restoring the
  // cursor lets the outer action's later fetches continue in its own list, not the inner one's.
  const HostWord *savedParams = actionParams_;
  const std::size_t savedNext = nextActionParam_;
  actionParams_ = fetched.begin();
  nextActionParam_ = 0;
  // The first two words also go in the call itself, 0 when absent; fetchAction still starts at
  // word 0, so directAction(o, 11, 42, 0) passes 42 and 0 both ways.
  const HostWord first = fetched.size() > 0 ? fetched.begin()[0] : 0;
  const HostWord second = fetched.size() > 1 ? fetched.begin()[1] : 0;
  const HostWord result = infos_.actions[code](object, first, second);
  actionParams_ = savedParams;
  nextActionParam_ = savedNext;
  return result;
}

HostWord HostStandIn::directAction(host::ObjectHeader *object, int code, HostWord first,
                                   HostWord second) {
  return action(object, code, {first, second});
}

bool HostStandIn::condition(host::ObjectHeader *object, int code, HostWord first) {
  return infos_.conditions[code](object, first, 0) != 0;
}

HostWord HostStandIn::expression(host::ObjectHeader *object, int code,
                                 std::initializer_list<HostWord> params) {
  // The cookie lives on this frame for the call; fetchFirst and fetchNext read the parameters back
  // through its address.
  ExpressionParams cookie{params.begin(), 0};
  object->hostFlags = 0;
  return infos_.expressions[code](object, reinterpret_cast<HostWord>(&cookie));
}

HostWord MORVEX_CALL HostStandIn::generateEvent(host::ObjectHeader *object, HostWord code,
                                                HostWord) {
  // Only codes 0 to 3 have lines; any other code, or a code with none set, runs nothing and still
  // returns 0.
  if (code >= 0 && code < 4 && gHost->lines_[code]) {
    gHost->lines_[code](*gHost, object);
  }
  return 0;
}

HostWord MORVEX_CALL HostStandIn::fetchFirst(host::ObjectHeader *, HostWord, HostWord cookie) {
  auto *params = reinterpret_cast<ExpressionParams *>(cookie);
  // Restarts the cursor, so a second fetchFirst returns word 0 again.
  params->next = 1;
  return params->words[0];
}

HostWord MORVEX_CALL HostStandIn::fetchNext(host::ObjectHeader *, HostWord, HostWord cookie) {
  auto *params = reinterpret_cast<ExpressionParams *>(cookie);
  return params->words[params->next++];
}

HostWord MORVEX_CALL HostStandIn::fetchAction(host::ObjectHeader *, HostWord, HostWord) {
  // Reads the running action's list in order and moves the shared cursor that action saves and
  // restores.
  return gHost->actionParams_[gHost->nextActionParam_++];
}

HostWord MORVEX_CALL HostStandIn::fetchActionFloat(host::ObjectHeader *, HostWord index, HostWord) {
  // Reads a word by its index without moving the cursor, and returns it unconverted.
  return gHost->actionParams_[index];
}

} // namespace morvex::bench
