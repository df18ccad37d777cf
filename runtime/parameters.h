// Parameter lists: comma-separated items with backslash escapes, bound as p1, p2, ...
#ifndef MORVEX_RUNTIME_PARAMETERS_H
#define MORVEX_RUNTIME_PARAMETERS_H

#include "runtime/run_object.h"

#include <cstdint>
#include <string>

namespace morvex::runtime {

// The text with a backslash put before every backslash and comma (missing counts as "").
std::string escapeText(const char *text);

// Drops every escaping backslash, keeping the character after it; never grows the text.
void unescapeText(std::string &text);

// Binds the items of `list` (missing counts as "") into the empty `variables` as p1 ... pN,
// each read as an integer, a float and its unescaped text. Returns N.
std::int32_t bindParameters(const char *list, VariableList &variables);

} // namespace morvex::runtime

#endif
