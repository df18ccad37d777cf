// The in-process test host.
#include "tests/support/test_host.h"

#include "runtime/routine_tables.h"
#include "tests/support/failing_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace morvex::tests {
namespace {

// The static callbacks get only an object header, so they reach the test host through this
// pointer. The constructor sets it and the destructor clears it, so the most recently constructed
// host receives every callback.
TestHost *gActive = nullptr;

} // namespace

std::vector<std::uint8_t> editStructureFor(const std::vector<std::string> &functions,
                                           const std::vector<std::string> &members, bool verify,
                                           bool loop) {
  const std::size_t size = host::editStructureSize(functions.size(), members.size());
  // The buffer is at least one full EditStructure, so the head fields can be written even when the
  // declared size is smaller.
  std::vector<std::uint8_t> bytes(std::max(size, sizeof(host::EditStructure)), 0);
  auto *edit = reinterpret_cast<host::EditStructure *>(bytes.data());
  edit->size = static_cast<std::uint32_t>(size);
  edit->version = host::kEditVersion;
  edit->verifyFunctionNames = verify ? 1 : 0;
  edit->loopUntilReturn = loop ? 1 : 0;
  edit->functionCount = static_cast<std::int32_t>(functions.size());
  edit->memberCount = static_cast<std::int32_t>(members.size());
  char *entry = reinterpret_cast<char *>(bytes.data()) + host::kEditHeadSize;
  // Member entries follow directly after the function entries, each kNameEntrySize bytes long.
  for (const auto *list : {&functions, &members}) {
    for (const std::string &name : *list) {
      // Names are cut to one byte less than an entry, and the buffer starts zeroed, so each entry
      // stays zero-terminated.
      std::memcpy(entry, name.c_str(), std::min(name.size(), host::kNameEntrySize - 1));
      entry += host::kNameEntrySize;
    }
  }
  return bytes;
}

TestHost::TestHost() {
  runHeader.GenerateEvent = &raise;
  runHeader.FetchActionParam = &fetchAction;
  runHeader.FetchActionParamFloat = &fetchActionFloat;
  runHeader.FetchFirstExpressionParam = &fetchFirst;
  runHeader.FetchNextExpressionParam = &fetchExpression;
  gActive = this;
}

TestHost::~TestHost() {
  // destroy removes the object from objects_, so this loop empties the list.
  while (!objects_.empty()) {
    destroy(*objects_.back());
  }
  gActive = nullptr;
}

RunObject &TestHost::create(const std::vector<std::uint8_t> &edit) {
  // The block is allocated and zeroed before the counted scope opens, so it is not counted against
  // the extension, and its header links back to this host's run header.
  void *block = ::operator new(sizeof(RunObject));
  std::memset(block, 0, sizeof(RunObject));
  auto *header = static_cast<host::ObjectHeader *>(block);
  header->runHeader = &runHeader;
  // Only the allocations made by createRunObject itself are counted.
  const CountedScope extension(true);
  objects_.push_back(runtime::createRunObject(
      header, edit.empty() ? nullptr : reinterpret_cast<const host::EditStructure *>(edit.data())));
  return *objects_.back();
}

void TestHost::destroy(RunObject &object) {
  objects_.erase(std::find(objects_.begin(), objects_.end(), &object));
  runtime::destroyRunObject(&object);
  ::operator delete(static_cast<void *>(&object));
}

Result TestHost::run(RunObject &object, Kind kind, int code, std::vector<Param> params) {
  // Frames form a stack, so a routine run from inside onEvent gets its own parameters and the
  // outer call's parameters come back afterwards.
  frames_.push_back({std::move(params), 0});
  // Conditions and actions receive their first two parameters up front. These fetches happen
  // outside the counted scope and do not move `next`.
  const HostWord first = frames_.back().params.size() > 0 ? fetch(0, false) : 0;
  const HostWord second = frames_.back().params.size() > 1 ? fetch(1, false) : 0;
  const auto index = static_cast<std::size_t>(code);
  Result result;
  // The flags are cleared first, so result.flags reflects only this expression.
  object.hostFlags = 0;
  {
    const CountedScope extension(true);
    switch (kind) {
    case Kind::condition:
      result.word = runtime::conditionTable()[index](&object, first, second);
      EXPECT_TRUE(result.word == 0 || result.word == 1) << "condition " << code;
      break;
    case Kind::action:
      EXPECT_EQ(runtime::actionTable()[index](&object, first, second), 0) << "action " << code;
      break;
    case Kind::expression:
      // Expressions fetch their own parameters through fetchFirst and fetchExpression.
      result.word = runtime::expressionTable()[index](&object, 0);
      result.flags = object.hostFlags;
      break;
    }
  }
  frames_.pop_back();
  return result;
}

// Once replaced, the text pointer handed out earlier no longer shows the old text, so a routine
// that reads the name later must hold its own copy.
void TestHost::overwriteText(std::size_t index, std::string text) {
  ASSERT_TRUE(std::holds_alternative<std::string>(frames_.back().params.at(index)));
  frames_.back().params[index] = std::move(text);
}

HostWord TestHost::fetch(std::size_t index, bool asFloat) {
  if (frames_.empty() || index >= frames_.back().params.size()) {
    ADD_FAILURE() << "parameter " << index << " fetched, but the routine has fewer";
    return 0;
  }
  const Param &param = frames_.back().params[index];
  if (const auto *text = std::get_if<std::string>(&param)) {
    // The pointer stays valid only until the frame is popped or the text is overwritten.
    return reinterpret_cast<HostWord>(text->c_str());
  }
  const auto *real = std::get_if<float>(&param);
  if (asFloat) {
    return host::wordFromFloat(real ? *real : static_cast<float>(std::get<0>(param)));
  }
  // An integer fetch of a float parameter truncates it, so 2.7f gives 2.
  return real ? static_cast<HostWord>(*real) : std::get<0>(param);
}

HostWord TestHost::fetchNext(bool asFloat) {
  // Each fetch moves to the next parameter. With no frame, index 0 is requested, which fetch
  // reports as a failure.
  return fetch(frames_.empty() ? 0 : frames_.back().next++, asFloat);
}

HostWord MORVEX_CALL TestHost::raise(host::ObjectHeader *header, HostWord code, HostWord) {
  // Work done on the host side, including the test's event handler, is not counted against the
  // extension.
  const CountedScope hostSide(false);
  gActive->onEvent(runtime::runObjectOf(header), code);
  return 0;
}

HostWord MORVEX_CALL TestHost::fetchAction(host::ObjectHeader *, HostWord mode, HostWord) {
  const CountedScope hostSide(false);
  return gActive->fetchNext(mode == host::kFetchFloat);
}

// Fetches by explicit index and leaves `next` untouched.
HostWord MORVEX_CALL TestHost::fetchActionFloat(host::ObjectHeader *, HostWord index, HostWord) {
  const CountedScope hostSide(false);
  return gActive->fetch(static_cast<std::size_t>(index), true);
}

HostWord MORVEX_CALL TestHost::fetchFirst(host::ObjectHeader *, HostWord, HostWord) {
  const CountedScope hostSide(false);
  if (!gActive->frames_.empty()) {
    // Restarting at 0 lets an expression fetch its parameters again from the first one.
    gActive->frames_.back().next = 0;
  }
  return gActive->fetchNext(false);
}

HostWord MORVEX_CALL TestHost::fetchExpression(host::ObjectHeader *, HostWord, HostWord) {
  const CountedScope hostSide(false);
  return gActive->fetchNext(false);
}

} // namespace morvex::tests
