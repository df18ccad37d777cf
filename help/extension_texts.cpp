// Reads the extension's texts through the editor side's functions and resources, and its
// version through its own version expression.
#include "help/extension_texts.h"

#include "editor/event_menus.h"
#include "editor/event_texts.h"
#include "editor/module.h"
#include "editor/setup_dialog_logic.h"
#include "runtime/routine_tables.h"
#include "runtime/run_object.h"

#include <winapi/resources.h>
#include <windows.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace morvex::help {
namespace {

// The size of every buffer filled by the editor side. Each buffer is zero-filled, so it ends at a
// NUL even if nothing is written into it.
constexpr std::size_t kTextSize = 1024;
constexpr int kObjectVersionCode = 23; // the expression that answers the version number

// A host whose version the extension accepts.
std::uint32_t MORVEX_CALL hostVersion() {
  return (0x0200u << 16) | 300u;
}

std::string resourceString(unsigned id) {
  // Zero-filled so that text.data() is a terminated string even if the loader writes nothing.
  std::array<char, kTextSize> text{};
  editor::loadResourceString(id, text.data(), text.size());
  return text.data();
}

// Expression parameters are either the string argument or, for any other type, "integer". A
// condition or action parameter must be one of three known types. Any other type throws, which
// stops the page from being written.
std::string parameterType(EventKind kind, std::uint16_t type) {
  if (kind == EventKind::expression) {
    return type == editor::kStringArgument ? "text" : "integer";
  }
  switch (type) {
  case editor::kStringParam:
    return "text";
  case editor::kNumberParam:
    return "number";
  case editor::kObjectParam:
    return "object";
  default:
    break;
  }
  throw std::runtime_error("unknown parameter type " + std::to_string(type));
}

// The flags are compared as a whole, so any value other than exactly string or float reads as
// "integer".
std::string resultType(std::uint16_t flags) {
  switch (flags) {
  case editor::kStringResult:
    return "text";
  case editor::kFloatResult:
    return "float";
  default:
    break;
  }
  return "integer";
}

// Every code up to the table's record count must have a record, or reading stops with an error.
// The display template is read through the context like the host's editor does, and a result type
// is filled in only for expressions.
Entry readEntry(host::EditorContext &context, EventKind kind, int code) {
  const std::optional<editor::EventRecord> record = editor::findRecord(kind, code);
  if (!record) {
    throw std::runtime_error(std::string(kindName(kind)) + ' ' + std::to_string(code) +
                             " has no record");
  }
  Entry entry;
  entry.kind = kind;
  entry.code = code;
  std::array<char, kTextSize> text{};
  editor::loadDisplayString(&context, kind, code, text.data(), text.size());
  entry.display = text.data();
  if (kind == EventKind::expression) {
    entry.result = resultType(record->flags());
  }
  for (std::size_t i = 0; i < record->parameterCount(); ++i) {
    // Cleared before each parameter so that a shorter prompt keeps nothing of the previous one,
    // and a parameter without a title gives "".
    text.fill('\0');
    if (kind == EventKind::expression) {
      editor::loadExpressionParam(code, i, text.data(), text.size());
    } else {
      editor::loadParameterTitle(kind, code, i, text.data(), text.size());
    }
    entry.parameters.push_back({parameterType(kind, record->parameterType(i)), text.data()});
  }
  return entry;
}

// Gives each entry that `menu` offers its path of item texts.
void walkMenu(HMENU menu, EventKind kind, std::vector<std::string> &path,
              std::vector<Entry> &entries, int &order) {
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    std::array<char, editor::kMenuTextSize> text{};
    GetMenuStringA(menu, static_cast<UINT>(position), text.data(), editor::kMenuTextSize,
                   MF_BYPOSITION);
    path.emplace_back(text.data());
    if (const HMENU sub = GetSubMenu(menu, position); sub != nullptr) {
      walkMenu(sub, kind, path, entries, order);
    } else if (const UINT command = GetMenuItemID(menu, position); command != 0) {
      const int code = editor::findCode(kind, command);
      // Entries are indexed by code, so every menu command must map to an existing code, or this
      // throws.
      if (code < 0 || static_cast<std::size_t>(code) >= entries.size()) {
        throw std::runtime_error("menu command " + std::to_string(command) + " has no code");
      }
      // If two items lead to the same code, the later item's path and order replace the earlier
      // ones.
      entries[static_cast<std::size_t>(code)].menuPath = path;
      entries[static_cast<std::size_t>(code)].menuOrder = order++;
    }
    path.pop_back();
  }
}

// Codes are pushed from 0 upward, so entries[code] is that code's entry. walkMenu relies on this
// when it indexes by code. The menu is built for this walk only and destroyed afterwards.
std::vector<Entry> readEntries(host::EditorContext &context, EventKind kind) {
  std::vector<Entry> entries;
  for (int code = 0; code < editor::eventTable(kind).recordCount; ++code) {
    entries.push_back(readEntry(context, kind, code));
  }
  const HMENU menu = editor::buildEventMenu(&context, kind);
  if (menu == nullptr) {
    throw std::runtime_error(std::string("no ") + kindName(kind) + " menu");
  }
  std::vector<std::string> path;
  int order = 0;
  walkMenu(menu, kind, path, entries, order);
  DestroyMenu(menu);
  // Entries that are in no menu take the orders after the last offered one, in code order. For
  // example, with five offered entries and codes 2 and 7 not offered, these get 5 and 6. Sorting
  // by menuOrder then lists offered entries first.
  for (Entry &entry : entries) {
    if (entry.menuPath.empty()) {
      entry.menuOrder = order++;
    }
  }
  return entries;
}

// The caption is stored as control 0. Items with id 0 or below are skipped, which also keeps them
// from overwriting the caption.
void readDialog(int id, std::map<std::pair<int, int>, std::string> &texts) {
  const std::optional<winapi::DialogTemplate> dialog =
      winapi::loadDialogTemplate(editor::moduleHandle(), MAKEINTRESOURCEA(id));
  if (!dialog) {
    throw std::runtime_error("no dialog " + std::to_string(id));
  }
  texts[{id, 0}] = dialog->caption;
  for (const winapi::DialogItem &item : dialog->items) {
    if (item.id > 0) {
      texts[{id, item.id}] = item.text;
    }
  }
}

// What the extension's version expression answers, written as its shortest text.
std::string readVersion() {
  // The run object is created in a zero-filled, suitably aligned local buffer, with an edit
  // structure whose size and version are set. The version expression is called on that header
  // between create and destroy. Its 32-bit result is taken as a float's bits. to_chars without a
  // format writes the shortest text that reads back as the same float.
  alignas(runtime::RunObject) std::array<std::byte, sizeof(runtime::RunObject)> block{};
  auto *header = reinterpret_cast<host::ObjectHeader *>(block.data());
  host::EditStructure edit{};
  edit.size = sizeof edit;
  edit.version = host::kEditVersion;
  runtime::RunObject *object = runtime::createRunObject(header, &edit);
  const auto bits =
      static_cast<std::uint32_t>(runtime::expressionTable()[kObjectVersionCode](header, 0));
  runtime::destroyRunObject(object);
  std::array<char, 32> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), std::bit_cast<float>(bits));
  return std::string(text.data(), written.ptr);
}

} // namespace

// Any kind other than condition or action falls through to the expressions.
const std::vector<Entry> &ExtensionTexts::of(EventKind kind) const {
  switch (kind) {
  case EventKind::condition:
    return conditions;
  case EventKind::action:
    return actions;
  case EventKind::expression:
    break;
  }
  return expressions;
}

const char *kindName(EventKind kind) {
  switch (kind) {
  case EventKind::condition:
    return "condition";
  case EventKind::action:
    return "action";
  case EventKind::expression:
    break;
  }
  return "expression";
}

ExtensionTexts readExtensionTexts() {
  host::EditorContext context{};
  context.HostVersion = &hostVersion;
  ExtensionTexts texts;
  texts.name = resourceString(IDS_OBJECT_NAME);
  texts.description = resourceString(IDS_OBJECT_COMMENT);
  texts.version = readVersion();
  texts.conditions = readEntries(context, EventKind::condition);
  texts.actions = readEntries(context, EventKind::action);
  texts.expressions = readEntries(context, EventKind::expression);
  // These are the dialogs whose texts the [[control]] and [[caption]] tokens and the example
  // settings can name.
  for (const int dialog : {IDD_SETUP, IDD_EDIT_FUNCTION, IDD_EDIT_VARIABLE}) {
    readDialog(dialog, texts.dialogTexts);
  }
  // The keys here are those that [[message KEY]] tokens name.
  texts.messages = {{"error-caption", editor::kErrorCaption},
                    {"no-function", editor::kNoFunctionSelected},
                    {"no-variable", editor::kNoVariableSelected},
                    {"limit", editor::kLimitedTo500}};
  return texts;
}

} // namespace morvex::help
