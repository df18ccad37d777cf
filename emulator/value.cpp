// Number formatting and reading for sheet values.
#include "emulator/value.h"

#include "emulator/letter_case.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace morvex::emulator {

// std::to_chars with no format writes the shortest text that reads back to the same float, and 64
// bytes hold any such text.
std::string formatFloat(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Integers print in decimal and floats in their shortest round-trip form; the string alternative
// is returned as it stands.
std::string formatValue(const Value &value) {
  if (const auto *integer = std::get_if<std::int32_t>(&value)) {
    return std::to_string(*integer);
  }
  if (const auto *real = std::get_if<float>(&value)) {
    return formatFloat(*real);
  }
  return std::get<std::string>(value);
}

namespace {

// Accepts one optional sign followed by at least one digit and nothing else: "-12" and "+7" pass,
// while "", "-" and "1.5" do not.
bool isWholeNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    ++i;
  }
  if (i == text.size()) {
    return false;
  }
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) {
      return false;
    }
  }
  return true;
}

} // namespace

Value readNumber(std::string_view text) {
  if (isWholeNumber(text)) {
    std::int64_t whole = 0;
    // from_chars rejects a leading '+', so the sign is skipped here; text is not empty because
    // isWholeNumber accepted it.
    const char *first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(first, text.data() + text.size(), whole);
    // A whole number outside int32 is read as a float instead: "3000000000" fits int64 but not
    // int32, so it becomes 3e9f.
    if (result.ec == std::errc() && whole >= std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(whole);
    }
  }
  // strtod needs a terminated text; it reads as atof does and stops at the first
  // character that does not belong to the number.
  const std::string terminated(text);
  // Text with no leading number gives 0.0f, and "1.5x" gives 1.5f.
  return static_cast<float>(std::strtod(terminated.c_str(), nullptr));
}

// Floats truncate toward zero and saturate at the int32 limits, so 3.9f gives 3, -3.9f gives -3
// and 3e9f gives the maximum; NaN and a string give 0.
std::int32_t toInteger(const Value &number) {
  if (const auto *integer = std::get_if<std::int32_t>(&number)) {
    return *integer;
  }
  const auto *real = std::get_if<float>(&number);
  if (real == nullptr || std::isnan(*real)) {
    return 0;
  }
  constexpr float kUpper = 2147483648.0f; // 2^31, the first float beyond the range
  if (*real >= kUpper) {
    return std::numeric_limits<std::int32_t>::max();
  }
  // -2^31 is exactly the int32 minimum, so only values below it need clamping.
  if (*real < -kUpper) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(*real);
}

// A string gives 0.0f; large integers round to the nearest float, so 16777217 becomes 16777216.0f.
float toFloat(const Value &number) {
  if (const auto *integer = std::get_if<std::int32_t>(&number)) {
    return static_cast<float>(*integer);
  }
  if (const auto *real = std::get_if<float>(&number)) {
    return *real;
  }
  return 0.0f;
}

// Keeps the low 32 bits as two's complement, going through unsigned types so that each narrowing
// is a modular conversion: 2^31 gives the int32 minimum and 2^32 + 5 gives 5.
std::int32_t wrapInteger(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

} // namespace morvex::emulator
