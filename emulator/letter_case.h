// The emulator's one letter-case rule: only A to Z fold, as the extension folds names.
#ifndef MORVEX_EMULATOR_LETTER_CASE_H
#define MORVEX_EMULATOR_LETTER_CASE_H

#include <cstddef>
#include <string_view>

namespace morvex::emulator {

constexpr char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowered(a[i]) != lowered(b[i])) {
      return false;
    }
  }
  return true;
}

} // namespace morvex::emulator

#endif
