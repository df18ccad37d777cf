// Finding a name among declared function or member names.
#include "runtime/name_table.h"

#include "runtime/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex::tests {
namespace {

using namespace morvex::runtime;

std::vector<NameEntry> tableOf(const std::vector<std::string> &names) {
  std::vector<NameEntry> table(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i].copy(table[i].text, sizeof table[i].text - 1);
    table[i].text[names[i].size()] = '\0';
  }
  return table;
}

// The walk the index stands in for: the first entry equal to the lower-cased `name`.
std::int32_t walk(const std::vector<NameEntry> &table, const std::string &name) {
  const std::string lowered = lowerCased(name.c_str());
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (lowered.size() < host::kNameEntrySize && lowered == table[i].text) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

TEST(NameTableIndex, FindsTheFirstEntryEqualToTheLowerCasedName) {
  const std::vector<NameEntry> table =
      tableOf({"hp", "speed", "Jump", "speed", std::string(25, 'z')});
  NameTableIndex index;
  index.build(table);
  EXPECT_EQ(index.find("Speed"), 1);
  EXPECT_EQ(index.find("SPEED"), 1);
  EXPECT_EQ(index.find("hp"), 0);
  EXPECT_EQ(index.find(std::string(25, 'Z').c_str()), 4);
  // Entries are compared as stored: an upper-case entry is never matched.
  EXPECT_EQ(index.find("Jump"), -1);
  EXPECT_EQ(index.find("spee"), -1);
  EXPECT_EQ(index.find("speedy"), -1);
  EXPECT_EQ(index.find(std::string(26, 'z').c_str()), -1);
  EXPECT_EQ(index.find(""), -1);
  EXPECT_EQ(index.find(nullptr), -1);
  // Only the table's own entries are looked at.
  const std::vector<NameEntry> first = tableOf({"hp"});
  index.build(first);
  EXPECT_EQ(index.find("speed"), -1);
  index.build({});
  EXPECT_EQ(index.find("hp"), -1);
}

// The index of an object's table answers exactly as the walk does.
TEST(NameTableIndex, AnswersAsLookupNameIndex) {
  std::vector<std::string> names = {"hp", "speed", "Jump", "speed", "", std::string(25, 'z')};
  for (int i = 0; i < 300; ++i) {
    names.push_back("m" + std::to_string(i % 250));
  }
  const std::vector<NameEntry> table = tableOf(names);
  NameTableIndex index;
  index.build(table);
  names.insert(names.end(), {"SPEED", "Jump", "jump", "spee", "M7", std::string(26, 'z'), "x"});
  for (const std::string &name : names) {
    EXPECT_EQ(index.find(name.c_str()), walk(table, name)) << name;
  }
  EXPECT_EQ(index.find(nullptr), -1);
  NameTableIndex empty;
  empty.build({});
  EXPECT_EQ(empty.find("hp"), -1);
}

} // namespace
} // namespace morvex::tests
