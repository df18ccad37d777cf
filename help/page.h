// The help page and the release's text, put together from the extension's texts, the
// hand-written prose and the example sheets.
#ifndef MORVEX_HELP_PAGE_H
#define MORVEX_HELP_PAGE_H

#include "help/extension_texts.h"
#include "help/prose.h"

#include <filesystem>
#include <string>

namespace morvex::help {

struct Sources {
  std::filesystem::path examples; // NAME.events and NAME.out
  std::filesystem::path pictures; // NAME.png
};

// The whole page. Throws std::runtime_error when a routine or an error code has no
// description, a description names a routine or code that does not exist, or a token or
// an example cannot be read.
std::string buildPage(const ExtensionTexts &texts, const Prose &prose, const Sources &sources);

// The release's text, tokens replaced by plain texts.
std::string buildReleaseText(const ExtensionTexts &texts, const Prose &prose);

} // namespace morvex::help

#endif
