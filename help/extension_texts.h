// What the extension tells the host's editor about itself: its name and description, the
// three menus with every condition, action and expression, their display strings,
// parameters and prompts, the texts of its dialogs and its version number.
#ifndef MORVEX_HELP_EXTENSION_TEXTS_H
#define MORVEX_HELP_EXTENSION_TEXTS_H

#include "editor/event_infos.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace morvex::help {

using editor::EventKind;

struct Parameter {
  std::string type;   // "text", "number" or "object"; for expressions "integer" or "text"
  std::string prompt; // what the event editor asks; empty for none
};

// One condition, action or expression as the event editor offers it.
struct Entry {
  EventKind kind = EventKind::action;
  int code = 0;
  std::vector<std::string> menuPath; // from the top of its menu; empty when not offered
  int menuOrder = 0;                 // its place in the menus, from 0; offered ones first
  std::string display;               // the display template: "%o: On Function %0", "LocalInt("
  std::string result;                // expressions: "integer", "float" or "text"
  std::vector<Parameter> parameters;
};

struct ExtensionTexts {
  std::string name;                                    // the object's name
  std::string description;                             // its one-line description
  std::string version;                                 // "1.06"
  std::vector<Entry> conditions, actions, expressions; // by code
  // Dialog texts by (dialog, control): the caption is control 0.
  std::map<std::pair<int, int>, std::string> dialogTexts;
  std::map<std::string, std::string> messages; // the setup dialog's messages, by key

  const std::vector<Entry> &of(EventKind kind) const;
};

// Reads everything through the editor side's own functions, as the host's calls do.
// Throws std::runtime_error when something the page needs is missing.
ExtensionTexts readExtensionTexts();

const char *kindName(EventKind kind); // "condition", "action", "expression"

} // namespace morvex::help

#endif
