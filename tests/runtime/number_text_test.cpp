// Numbers read from text (C conversion rules, saturating) and written as text, as one
// table of texts and values, with a float's round trip through its own text.
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace morvex::tests {
namespace {

using namespace morvex::runtime;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Three hundred nines overflow both types, so the integer saturates at kMax and the float becomes
// infinity.
const std::string k300Nines(300, '9');
// A 401-digit integer part with an exponent of -400 reads as the float 1, while the integer
// reading stops at the 'e' and saturates at kMax.
const std::string kLongOne = "1" + std::string(400, '0') + "e-400";
const std::string kZeros(400, '0');
// Appending "5" gives 1e-401 times 1e5, that is 1e-396, below the smallest double (about
// 4.9e-324), so the float reads as 0.
const std::string kTiny = "0." + kZeros + "1e"; // with an exponent below 400: beyond a double

// A text, the integer and the float it reads as; readNumbers gives both at once.
struct Reading {
  std::string text;
  std::int32_t integer;
  float real;
};

// 16777217 needs 25 significant bits, so as a float it rounds to 16777216. "3.40282356e38" lies
// below the halfway point between FLT_MAX and 2^128 and rounds to FLT_MAX, while "3.4028236e38"
// lies above it and becomes infinity.
TEST(NumberText, ReadsTextAsTheCFunctionsDoAndSaturates) {
  // clang-format off
  const Reading cases[] = {
      {"42", 42, 42}, {" \t\n\v\f\r-17abc", -17, -17}, {"+5", 5, 5}, {"12.9", 12, 12.9f},
      {"- 5", 0, 0}, {"", 0, 0}, {"\\-5", 0, 0}, {"inf", 0, 0}, {" 9 ", 9, 9}, {"-0", 0, -0.0f},
      {"16777217", 16777217, 16777216}, {"-16777217", -16777217, -16777216},
      {"2147483647", kMax, 2147483648.0f}, {"2147483648", kMax, 2147483648.0f},
      {"-2147483648", kMin, -2147483648.0f}, {"-2147483649", kMin, -2147483648.0f},
      {k300Nines, kMax, kInf}, {"-" + k300Nines, kMin, -kInf},
      {"00000000000000000000123", 123, 123}, {"  -1.5e2x", -1, -150}, {"+.5", 0, 0.5f},
      {"5.", 5, 5}, {"1E3", 1, 1000}, {"2e-1", 2, 0.2f}, {"7e-x", 7, 7},
      {"0.1", 0, static_cast<float>(0.1)}, {"3.4028235e38", 3, kFloatMax},
      {"3.40282356e38", 3, kFloatMax}, {"3.4028236e38", 3, kInf}, {"1.4e-45", 1, 0x1p-149f},
      {"1e400", 1, kInf}, {"1e99999999999999999999", 1, kInf}, {kLongOne, kMax, 1}, {"1e-50", 1, 0},
      {"-1e-400", -1, -0.0f}, {"0e99999", 0, 0}, {"1e-99999999999999999999", 1, 0},
      {kTiny + "5", 0, 0}, {kTiny + "+5", 0, 0}, {"0.9" + kZeros + "1e309", 0, kInf},
      {"0.1" + kZeros + "2e310", 0, kInf}, {kZeros + "1e-399", 1, 0},
  };
  // clang-format on
  for (const Reading &c : cases) {
    // Only the first 40 characters are traced, which keeps the 400-digit texts readable in
    // failures.
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(readInteger(c.text.c_str()), c.integer);
    // Comparing bits tells -0.0f from 0.0f and demands the exact nearest float, not just an equal
    // value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(readFloat(c.text.c_str())),
              std::bit_cast<std::uint32_t>(c.real));
    // Starting from -1 makes a readNumbers call that leaves an output unwritten fail the check.
    std::int32_t integer = -1;
    float real = -1;
    readNumbers(c.text.c_str(), integer, real);
    EXPECT_EQ(integer, c.integer);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(real), std::bit_cast<std::uint32_t>(c.real));
  }
  // A null text reads as zero in both forms.
  EXPECT_EQ(readInteger(nullptr), 0);
  EXPECT_EQ(readFloat(nullptr), 0.0f);
}

TEST(NumberText, TruncatesFloatsTowardZeroAndSaturates) {
  // clang-format off
  const std::pair<float, std::int32_t> cases[] = {
      {-2.7f, -2}, {-0.5f, 0}, {2147483520.0f, 2147483520}, {2147483648.0f, kMax},
      {-2147483648.0f, kMin}, {kInf, kMax}, {-kInf, kMin}, {kNaN, 0}};
  // clang-format on
  for (const auto &[real, integer] : cases) {
    // The conversion truncates toward zero, clamps out-of-range values and infinities to the int32
    // limits, and gives 0 for NaN.
    EXPECT_EQ(truncateToInteger(real), integer) << real;
  }
}

// Integers in decimal, nothing for 0; floats and doubles with 14 significant digits,
// fixed for exponents from -1 to 13 as placed by the rounded value, with a point always.
TEST(NumberText, WritesNumbers) {
  // Zero is written as an empty text, and readInteger still reads that empty text back as 0.
  EXPECT_EQ(integerText(0), "");
  EXPECT_EQ(integerText(kMin), "-2147483648");
  // clang-format off
  const std::pair<double, const char *> cases[] = {
      {3.0f, "3."}, {2.5f, "2.5"}, {0.1f, "0.10000000149012"}, {0.05f, "5.0000000745058e-002"},
      {1e20f, "1.0000000200409e+020"}, {0.0f, "0."}, {0.5f, "0.5"}, {0.03125f, "3.125e-002"},
      {123456789.0f, "123456792."}, {8796093022208.0f, "8796093022208."},
      {17592186044416.0f, "17592186044416."}, {140737488355328.0f, "1.4073748835533e+014"},
      {-2.5f, "-2.5"}, {-0.05f, "-5.0000000745058e-002"}, {-0.0f, "0."}, {1.0f, "1."},
      {kFloatMax, "3.4028234663853e+038"}, {0x1p-126f, "1.1754943508223e-038"},
      {0x1p-149f, "1.4012984643248e-045"}, {kInf, "inf"}, {-kInf, "-inf"}, {kNaN, "nan"},
      {9.999999999999996, "10."}, {99999999999999.9, "1.e+014"}, {0.09999999999999999, "0.1"},
      {0.009999999999999999, "1.e-002"}, {1234567.8901234567, "1234567.8901235"},
      {1e308, "1.e+308"}, {5e-324, "4.9406564584125e-324"},
  };
  // clang-format on
  for (const auto &[value, text] : cases) {
    EXPECT_EQ(doubleText(value), text);
    // floatText is checked only where the double is exactly a float, or is infinite or NaN,
    // because the cast keeps those unchanged.
    const bool isFloat = std::fabs(value) <= kFloatMax && static_cast<float>(value) == value;
    if (isFloat || !std::isfinite(value)) {
      EXPECT_EQ(floatText(static_cast<float>(value)), text);
    }
  }
}

TEST(NumberText, ReadsBackWhatItWrites) {
  // A fixed seed makes every run draw the same values.
  std::mt19937 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns cover subnormals, infinities and NaNs as well as ordinary floats. The
    // non-finite ones are skipped, and every finite float must read back exactly from its 14-digit
    // text.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    EXPECT_TRUE(!std::isfinite(value) || readFloat(floatText(value).c_str()) == value)
        << floatText(value);
    const auto integer = static_cast<std::int32_t>(random());
    // This includes 0, which is written as "" and read back as 0.
    EXPECT_EQ(readInteger(integerText(integer).c_str()), integer);
  }
}

} // namespace
} // namespace morvex::tests
