// Writing HTML: escaped text, display templates with their placeholders marked, and
// pictures embedded as data.
#ifndef MORVEX_HELP_HTML_H
#define MORVEX_HELP_HTML_H

#include <string>
#include <string_view>

namespace morvex::help {

// `text` with &, <, > and " written as character references.
std::string escape(std::string_view text);

// A display template as HTML: "%o" and "%0" to "%9" in <var> elements, the rest escaped.
// The text content is the template itself.
std::string templateHtml(std::string_view display);

// The bytes of `data` in base64, as a data: address needs them.
std::string base64(std::string_view data);

} // namespace morvex::help

#endif
