// The example sheets as the help shows them: what each is about, its objects' setup, its
// event lines as the event editor shows them, and what it displays.
#ifndef MORVEX_HELP_EXAMPLES_H
#define MORVEX_HELP_EXAMPLES_H

#include "help/extension_texts.h"

#include <string>

namespace morvex::help {

// The sheet `sheet` (its text) and what it displays (`output`) as a section of the page,
// under the heading id `id`. Throws std::runtime_error for a line it cannot place.
std::string exampleHtml(const std::string &id, const std::string &sheet, const std::string &output,
                        const ExtensionTexts &texts);

} // namespace morvex::help

#endif
