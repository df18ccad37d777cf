// Loading the extension and reading what it says about itself.
#include "emulator/extension.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace morvex::emulator {

namespace {

constexpr std::size_t kTextSize = 1024;     // buffers for display strings and prompts
constexpr std::uint16_t kMaxParameters = 9; // "%0" to "%8": more means a broken record

// Installed in the editor context, so the extension reads kHostVersion through it.
std::uint32_t MORVEX_CALL hostVersion() {
  return kHostVersion;
}

// Answers 0 to every request and ignores all of its arguments.
host::HostWord MORVEX_CALL editorRequest(host::EditStructure *, host::HostWord, void *,
                                         host::HostWord, host::HostWord) {
  return 0;
}

// Checks codes 0 to count - 1 and throws at the first empty slot, for example "action 3 has no
// routine". A count of 0 checks nothing.
template <class Routine>
void requireRoutines(const Routine *table, std::uint16_t count, const char *kind) {
  for (std::uint16_t code = 0; code < count; ++code) {
    if (table[code] == nullptr) {
      throw LoadError(std::string(kind) + " " + std::to_string(code) + " has no routine");
    }
  }
}

// Converts the exported address to the slot's function-pointer type; a missing export throws with
// its name.
template <class Function>
void findEntry(const Library &library, const char *name, Function &slot) {
  void *address = library.find(name);
  if (address == nullptr) {
    throw LoadError(std::string("the extension does not export ") + name);
  }
  slot = reinterpret_cast<Function>(address);
}

// Field `index` of an event-information record; read bytewise, the record being a run
// of 16-bit fields with no alignment promised.
std::uint16_t field(const std::uint16_t *record, std::size_t index) {
  std::uint16_t value = 0;
  // Index 2 reads bytes 4 and 5 of the record in the machine's byte order.
  std::memcpy(&value, reinterpret_cast<const unsigned char *>(record) + 2 * index, sizeof value);
  return value;
}

std::string textOf(const char *buffer) {
  // Stops at the first NUL or after kTextSize bytes, whichever comes first, so a buffer left
  // unterminated still yields at most 1024 characters.
  return std::string(buffer, strnlen(buffer, kTextSize));
}

bool fileExists(const std::string &path) {
  // A file that exists but cannot be opened for reading counts as absent.
  return std::ifstream(path).good();
}

} // namespace

std::unique_ptr<Extension> Extension::load(const std::string &path) {
  // The constructor is private, hence `new`. If a later step throws, the unique_ptr frees the
  // partly built Extension.
  std::unique_ptr<Extension> extension(new Extension());
  std::string error;
  extension->library_ = Library::open(path, error);
  if (!extension->library_) {
    throw LoadError("cannot load the extension " + path + ": " + error);
  }
  // Both callbacks are set before any entry point receives the context.
  extension->context_.HostVersion = hostVersion;
  extension->context_.EditorRequest = editorRequest;
  extension->findEntryPoints();
  extension->readRunInfos();
  extension->readCatalog();
  return extension;
}

// Every export is required, and the order of the calls decides which missing name is reported
// first. Indices 0, 1 and 2 are the RoutineKind order: conditions, actions, expressions.
void Extension::findEntryPoints() {
  const Library &library = *library_;
  findEntry(library, "GetRunObjectInfos", entries_.getRunObjectInfos);
  findEntry(library, "GetRunObjectDataSize", entries_.getRunObjectDataSize);
  findEntry(library, "CreateRunObject", entries_.createRunObject);
  findEntry(library, "DestroyRunObject", entries_.destroyRunObject);
  findEntry(library, "GetConditionMenu", entries_.getMenu[0]);
  findEntry(library, "GetActionMenu", entries_.getMenu[1]);
  findEntry(library, "GetExpressionMenu", entries_.getMenu[2]);
  findEntry(library, "GetConditionCodeFromMenu", entries_.getCodeFromMenu[0]);
  findEntry(library, "GetActionCodeFromMenu", entries_.getCodeFromMenu[1]);
  findEntry(library, "GetExpressionCodeFromMenu", entries_.getCodeFromMenu[2]);
  findEntry(library, "GetConditionInfos", entries_.getInfos[0]);
  findEntry(library, "GetActionInfos", entries_.getInfos[1]);
  findEntry(library, "GetExpressionInfos", entries_.getInfos[2]);
  findEntry(library, "GetConditionString", entries_.getString[0]);
  findEntry(library, "GetActionString", entries_.getString[1]);
  findEntry(library, "GetExpressionString", entries_.getString[2]);
  findEntry(library, "GetConditionTitle", entries_.getConditionTitle);
  findEntry(library, "GetActionTitle", entries_.getActionTitle);
  findEntry(library, "GetExpressionTitle", entries_.getExpressionTitle);
  findEntry(library, "GetExpressionParam", entries_.getExpressionParam);
}

void checkRoutineTables(const host::RunObjectInfos &infos) {
  // The pointers are tested before requireRoutines reads any entry of the tables.
  if (infos.conditions == nullptr || infos.actions == nullptr || infos.expressions == nullptr) {
    throw LoadError("the extension's run-time information names no routine tables");
  }
  requireRoutines(infos.conditions, infos.conditionCount, "condition");
  requireRoutines(infos.actions, infos.actionCount, "action");
  requireRoutines(infos.expressions, infos.expressionCount, "expression");
}

void Extension::readRunInfos() {
  // The tables are checked at load time because the game calls their routines directly by code.
  entries_.getRunObjectInfos(nullptr, &runInfos_);
  checkRoutineTables(runInfos_);
}

void Extension::readCatalog() {
  // Codes are pushed in order from 0, so each catalog vector is indexed by code, as the parser and
  // the game index it.
  for (int code = 0; code < runInfos_.conditionCount; ++code) {
    catalog_.conditions.push_back(readRoutine(RoutineKind::Condition, code));
  }
  for (int code = 0; code < runInfos_.actionCount; ++code) {
    catalog_.actions.push_back(readRoutine(RoutineKind::Action, code));
  }
  for (int code = 0; code < runInfos_.expressionCount; ++code) {
    catalog_.expressions.push_back(readRoutine(RoutineKind::Expression, code));
  }
}

// The record is a run of 16-bit fields: the code, the flags, the parameter count, then one type
// for each parameter. For code 4 with two parameters, the record {4, flags, 2, t0, t1} gives types
// t0 and t1. The display comes from the kind's string entry point; the prompts come from the
// expression-parameter entry point or from the title entry points.
RoutineInfo Extension::readRoutine(RoutineKind kind, int code) {
  const auto index = static_cast<std::size_t>(kind);
  const auto code16 = static_cast<std::uint16_t>(code);
  const std::string what = std::string(kindName(kind)) + " " + std::to_string(code);
  const std::uint16_t *record = entries_.getInfos[index](&context_, code16);
  if (record == nullptr) {
    throw LoadError("the extension gives no record for " + what);
  }
  RoutineInfo info;
  info.kind = kind;
  info.code = code;
  // A record carrying another code is refused, which keeps the catalog's indices equal to the
  // codes.
  if (field(record, 0) != code16) {
    throw LoadError("the record of " + what + " carries code " + std::to_string(field(record, 0)));
  }
  info.flags = field(record, 1);
  const std::uint16_t count = field(record, 2);
  if (count > kMaxParameters) {
    throw LoadError("the record of " + what + " has " + std::to_string(count) + " parameters");
  }
  // Zeroed first, so an entry point that writes nothing leaves an empty display, which is then
  // refused.
  char buffer[kTextSize] = {};
  entries_.getString[index](&context_, code16, buffer, static_cast<std::uint16_t>(kTextSize));
  info.display = textOf(buffer);
  if (info.display.empty()) {
    throw LoadError("the extension gives no display string for " + what);
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    info.parameterTypes.push_back(field(record, 3u + i));
    // Cleared before each prompt, so a parameter whose entry point writes nothing gets an empty
    // prompt, not the previous one.
    std::memset(buffer, 0, sizeof buffer);
    if (kind == RoutineKind::Expression) {
      entries_.getExpressionParam(&context_, code16, i, buffer,
                                  static_cast<std::uint16_t>(kTextSize));
    } else {
      const host::GetTitleFn title =
          kind == RoutineKind::Condition ? entries_.getConditionTitle : entries_.getActionTitle;
      title(&context_, code16, i, buffer, static_cast<std::uint16_t>(kTextSize));
    }
    info.prompts.push_back(textOf(buffer));
  }
  return info;
}

// Search order: the option, then MORVEX_LIBRARY when it is set and not empty, then the two names
// joined to the program's folder.
std::string locateExtension(const std::string &option) {
  if (!option.empty()) {
    return option;
  }
  if (const char *variable = std::getenv("MORVEX_LIBRARY"); variable != nullptr && *variable) {
    return variable;
  }
#if defined(_WIN32)
  const char *names[] = {"morvex.dll", "..\\host\\morvex.dll"};
#else
  const char *names[] = {"libmorvex.so", "../host/libmorvex.so"};
#endif
  const std::string folder = programFolder();
  for (const char *name : names) {
    if (fileExists(folder + name)) {
      return folder + name;
    }
  }
  // When no candidate exists, the first one is still returned, so the load error names a path.
  return folder + names[0];
}

} // namespace morvex::emulator
