// The hand-written parts of the help: the page's prose, a description of every routine
// with the errors it raises, a cause for every error code, and the release's text. Prose
// names the extension's texts by tokens, so that every text the host shows comes from the
// extension itself:
//   [[name]] [[description]] [[version]]   the object's name, description and version
//   [[action 8]]                           a link to a routine's entry, by kind and code
//   [[menu action 8]] [[submenu action 8]] its menu path, or that of its sub-menu
//   [[prompt action 0 3]]                  the prompt of a parameter
//   [[control 20003 20020]] [[caption 20004]]  a dialog's control text or caption
//   [[message limit]]                      a message of the setup dialog
//   [[error 5]]                            a link to an error code's row
//   [[picture setup_dialog]]               a picture of docs/, as data for an img's src
#ifndef MORVEX_HELP_PROSE_H
#define MORVEX_HELP_PROSE_H

#include "help/extension_texts.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvex::help {

struct RoutineProse {
  std::string html;        // what the routine does
  std::vector<int> errors; // the codes it can raise, in the order it checks them
};

struct Prose {
  std::string page;                             // the page, with its tokens
  std::map<std::string, RoutineProse> routines; // by "action 8"
  std::map<int, std::string> errors;            // the cause of each code, as HTML
  std::string releaseText;                      // the release's text, with its tokens
};

// Reads page.html, routines.txt, errors.txt and release.txt from `folder`. Throws
// std::runtime_error when a file is missing or a block does not read.
Prose readProse(const std::filesystem::path &folder);

// Replaces every token of `text`: as HTML (links, marked-up texts) or as plain text. Unknown
// tokens throw std::runtime_error. `pictures` is the folder of the pictures ([[picture
// NAME]] embeds NAME.png as data).
std::string expandTokens(const std::string &text, const ExtensionTexts &texts, bool html,
                         const std::filesystem::path &pictures);

// The key of an entry in Prose::routines: "condition 0", "action 8", "expression 12".
std::string routineKey(EventKind kind, int code);

// The id of an entry's anchor in the page: "action-8".
std::string anchorOf(EventKind kind, int code);

// How prose names a routine: its display text without "%o: ", placeholders as "...".
std::string shortName(const Entry &entry);

// A file's whole content. Throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path &path);

} // namespace morvex::help

#endif
