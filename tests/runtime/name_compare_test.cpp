// Comparing a stored, lower-cased name with a name as the host gives it: every length, every
// position of a difference, and the bytes around the letters.
#include "runtime/name_list.h"
#include "runtime/records.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

using namespace morvex::runtime;

// A lower-cased name of `length` bytes with no two neighbours alike.
std::string storedName(std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < length; ++i) {
    name += static_cast<char>('a' + (i * 7) % 26);
  }
  return name;
}

std::string upperCased(std::string name) {
  for (char &c : name) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return name;
}

bool equalsStored(const std::string &stored, const std::string &name) {
  return equalsLowered(stored.data(), stored.size(), name.data(), name.size());
}

TEST(NameCompare, EveryLengthMatchesInAnyCaseAndFailsOnAnyOtherByte) {
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string stored = storedName(length);
    SCOPED_TRACE(stored);
    EXPECT_TRUE(equalsStored(stored, stored));
    EXPECT_TRUE(equalsStored(stored, upperCased(stored)));
    EXPECT_TRUE(isLoweredName(stored, upperCased(stored).c_str()));
    EXPECT_TRUE(equalIgnoringCase(stored, upperCased(stored).c_str()));
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = upperCased(stored);
      other[at] = other[at] == 'Z' ? 'Y' : static_cast<char>(other[at] + 1);
      EXPECT_FALSE(equalsStored(stored, other)) << "a difference at " << at;
      EXPECT_FALSE(isLoweredName(stored, other.c_str())) << "a difference at " << at;
      EXPECT_FALSE(equalIgnoringCase(stored, other.c_str())) << "a difference at " << at;
    }
    // A name one byte longer or shorter.
    EXPECT_FALSE(isLoweredName(stored, (stored + "a").c_str()));
    EXPECT_FALSE(equalIgnoringCase(stored, (stored + "a").c_str()));
    if (length > 0) {
      const std::string shorter = stored.substr(0, length - 1);
      EXPECT_FALSE(isLoweredName(stored, shorter.c_str()));
      EXPECT_FALSE(equalIgnoringCase(stored, shorter.c_str()));
      EXPECT_FALSE(equalsLowered(stored.data(), length, shorter.data(), length - 1));
    }
  }
}

TEST(NameCompare, OnlyTheLettersAToZFoldTheirCase) {
  // The bytes beside 'A' and 'Z', and the high bytes whose low seven bits are letters.
  for (const std::string &same : {std::string("@"), std::string("["), std::string("`"),
                                  std::string("{"), std::string("\xC1\xDA"), std::string("9_")}) {
    EXPECT_TRUE(equalsStored(same, same));
    EXPECT_TRUE(isLoweredName(same, same.c_str()));
  }
  EXPECT_FALSE(equalsStored("`", "@"));
  EXPECT_FALSE(equalsStored("{", "["));
  EXPECT_FALSE(equalsStored("\xE1", "\xC1"));
  EXPECT_FALSE(isLoweredName("\xE1", "\xC1"));
  EXPECT_FALSE(equalIgnoringCase("\xE1", "\xC1"));
  EXPECT_TRUE(equalsStored("abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_TRUE(isLoweredName("", nullptr));
  EXPECT_FALSE(isLoweredName("a", nullptr));
}

} // namespace
} // namespace morvex::tests
