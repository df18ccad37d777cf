// The emulator's one letter-case rule: only A to Z fold, as the extension folds names.
#ifndef MORVEX_EMULATOR_LETTER_CASE_H
#define MORVEX_EMULATOR_LETTER_CASE_H

#include <algorithm>
#include <string_view>

namespace morvex::emulator {

constexpr char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lowered(x) == lowered(y); });
}

} // namespace morvex::emulator

#endif
