// The emulator's rules for the letters of names: which characters make one, and that only A
// to Z fold, as the extension folds names.
#ifndef MORVEX_EMULATOR_LETTER_CASE_H
#define MORVEX_EMULATOR_LETTER_CASE_H

#include <algorithm>
#include <string_view>

namespace morvex::emulator {

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool isNamePart(char c) {
  return isNameStart(c) || isDigit(c);
}

constexpr char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lowered(x) == lowered(y); });
}

} // namespace morvex::emulator

#endif
