// Names compared in any letter case, the sorted NameList against a plain sorted map, its
// end marker's part as "none", and its invariant checker.
#include "runtime/name_list.h"
#include "runtime/records.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvex::tests {
namespace {

using runtime::VariableRecord;
using List = runtime::NameList<VariableRecord>;
using Contents = std::map<std::string, std::int32_t>;

std::unique_ptr<VariableRecord> variable(const char *name, std::int32_t integer = 0) {
  auto record = std::make_unique<VariableRecord>(name);
  record->value.intValue = integer;
  record->value.floatValue = 0.5f; // a record kept for reuse must come back at 0.0
  return record;
}

// Each name with its integer, after checking every invariant (the order among them).
Contents contentsOf(List &list) {
  EXPECT_EQ(list.brokenInvariant(), "");
  Contents contents;
  for (const VariableRecord &record : list.elements()) {
    contents[record.name] = record.value.intValue;
  }
  return contents;
}

// Many names in and out, in any letter case, against a map in byte order: the order, the
// count, what find, insert and remove answer, and every invariant, past the sizes at which
// the index grows and after it is cleared.
TEST(NameList, AgreesWithASortedMapThroughManyInsertsAndRemovals) {
  List list;
  Contents model;
  std::mt19937 random(11);
  for (std::int32_t step = 0; step < 6000; ++step) {
    const auto number = random() % 700; // names of 4 to 26 bytes, hashed a word at a time
    const std::string stored =
        (step % 5 == 0 ? "\x80" : "v") + std::string(number % 23, 'w') + std::to_string(number);
    std::string name = stored;
    for (char &c : name) {
      c = c >= 'a' && c <= 'z' && random() % 2 == 0 ? static_cast<char>(c - 0x20) : c;
    }
    VariableRecord *record = list.find(name.c_str());
    const auto known = model.find(stored);
    ASSERT_EQ(record == list.end() ? -1 : record->value.intValue,
              known == model.end() ? -1 : known->second)
        << name;
    if (random() % 3 == 0) {
      VariableRecord *following = record == list.end() ? nullptr : record->next;
      ASSERT_EQ(list.remove(record), following);
      model.erase(stored);
      ASSERT_TRUE(list.lastHit() != record || record == list.end());
    } else if (record == list.end() && random() % 2 == 0) {
      const auto after = model.upper_bound(stored);
      VariableRecord *at = after == model.end() ? list.end() : list.find(after->first.c_str());
      VariableRecord *linked = list.insertBefore(at, variable(name.c_str(), step));
      ASSERT_EQ(linked->name, stored);
      model[stored] = step;
    } else {
      VariableRecord *linked = list.insertOrReplace(variable(name.c_str(), step));
      ASSERT_EQ(linked == record, record != list.end()); // a name is replaced in place
      model[stored] = step;
    }
    ASSERT_EQ(list.size(), static_cast<std::int32_t>(model.size()));
    if (step % 97 == 0 || step == 5999) {
      ASSERT_EQ(contentsOf(list), model);
    }
    if (step == 3000) {
      list.clearKeeping(4, 64);
      model.clear();
      VariableRecord *reused = list.insertOrReplace(list.reusedRecord("Again"));
      EXPECT_TRUE(list.find("AGAIN") == reused && reused->value.floatValue == 0.0f);
      EXPECT_EQ(contentsOf(list), (Contents{{"again", 0}}));
      list.clear();
    }
  }
}

// The three comparisons of a stored name with a host's name.
std::vector<bool> matches(const std::string &stored, const std::string &name) {
  return {runtime::equalsLowered(stored.data(), stored.size(), name.data(), name.size()),
          runtime::isLoweredName(stored, name.c_str()),
          runtime::equalIgnoringCase(stored, name.c_str())};
}

// Names of every length up to 40 made of letters and of the bytes beside 'A', 'Z', 'a' and
// 'z', and bytes above 127 whose low seven bits are letters. A name matches in capitals;
// each byte changed by the 0x20 between the two cases matches only for a letter, and
// changed by 1 it never does.
TEST(NameCompare, OnlyTheLettersAToZMatchInEitherCase) {
  const std::string alphabet = "ab@c[d`e{fgz\xC1hi\xE1jk\xDAlmnopq9rs_tuvwxy~";
  const std::vector<bool> all(3, true), none(3, false);
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string stored, upper;
    for (std::size_t i = 0; i < length; ++i) {
      const char c = alphabet[(i * 7) % alphabet.size()];
      stored += c;
      upper += c >= 'a' && c <= 'z' ? static_cast<char>(c ^ 0x20) : c;
    }
    SCOPED_TRACE(stored);
    EXPECT_EQ(matches(stored, stored), all);
    EXPECT_EQ(matches(stored, upper), all);
    for (std::size_t at = 0; at < length; ++at) {
      const bool letter = stored[at] >= 'a' && stored[at] <= 'z';
      std::string other = stored;
      other[at] = static_cast<char>(other[at] ^ 0x20);
      EXPECT_EQ(matches(stored, other), letter ? all : none) << "the case at " << at;
      other[at] = static_cast<char>(stored[at] + 1);
      EXPECT_EQ(matches(stored, other), none) << "a difference at " << at;
    }
    EXPECT_EQ(matches(stored, stored + "a"), none);
    if (length > 0) {
      EXPECT_EQ(matches(stored, stored.substr(0, length - 1)), none);
    }
  }
}

std::uint32_t hashOf(const std::string &name) {
  std::size_t length = 0;
  return runtime::loweredNameHash(name.c_str(), length);
}

// Two names of one hash are two elements: each finds itself, and neither finds the other,
// also from behind a name of another hash in the same bucket.
TEST(NameList, TellsApartNamesOfTheSameHash) {
  std::unordered_map<std::uint32_t, std::string> seen;
  std::string first, second, neighbour;
  for (int i = 0; second.empty(); ++i) {
    const std::string name = "n" + std::to_string(i);
    const auto [at, fresh] = seen.emplace(hashOf(name), name);
    if (!fresh) {
      first = at->second;
      second = name;
    }
  }
  const std::uint32_t hash = hashOf(first);
  for (int i = 0; neighbour.empty(); ++i) { // the same bucket in any table up to 65,536
    const std::string name = "m" + std::to_string(i);
    const std::uint32_t other = hashOf(name);
    if (other != hash && ((other ^ hash) & 0xFFFF) == 0) {
      neighbour = name;
    }
  }
  List list;
  for (const char *name :
       {"a", "b", "c", "d", "e", "f", "g", "h", first.c_str(), neighbour.c_str()}) {
    list.insertOrReplace(variable(name));
  }
  EXPECT_EQ(list.find(second.c_str()), list.end());
  VariableRecord *added = list.insertOrReplace(variable(second.c_str()));
  EXPECT_EQ(list.size(), 11);
  EXPECT_EQ(list.find(second.c_str()), added);
  EXPECT_EQ(list.find(first.c_str())->name, first);
}

// The end marker stands for "none": never found, never removed, and missing arguments are
// refused without a change; a missing name is the empty one.
TEST(NameList, TheEndMarkerIsNeverAnElement) {
  List list;
  VariableRecord *alice = list.insertOrReplace(variable("alice", 1));
  using Found = std::vector<VariableRecord *>;
  EXPECT_EQ(Found({list.find(""), list.find(nullptr), list.find("alic")}), Found(3, list.end()));
  EXPECT_EQ(Found({list.remove(list.end()), list.remove(nullptr),
                   list.insertBefore(nullptr, variable("x")), list.insertBefore(alice, nullptr)}),
            Found(4, nullptr));
  EXPECT_TRUE(list.unlink(list.end()) == nullptr && list.unlink(nullptr) == nullptr);
  list.keep(nullptr, 8); // nothing to keep
  VariableRecord *unnamed = list.insertOrReplace(variable(nullptr, 3));
  EXPECT_EQ(list.find(nullptr), unnamed);
  EXPECT_EQ(contentsOf(list), (Contents{{"", 3}, {"alice", 1}}));
}

// The checker every list test relies on names each kind of damage, and a mended list passes.
TEST(NameList, TheInvariantCheckerNamesTheDamage) {
  List list;
  // Enough names for the index, each linked in before the one just inserted.
  for (const char *name : {"b", "a", "d", "c", "f", "e", "h", "g", "j", "i"}) {
    list.insertOrReplace(variable(name));
  }
  EXPECT_TRUE(list.brokenInvariant().empty() && list.find(nullptr) == list.end());
  VariableRecord *b = list.find("b");
  VariableRecord *c = b->next;
  std::swap(b->name, c->name);
  EXPECT_EQ(list.brokenInvariant(), "the names are not in strictly ascending order");
  std::swap(b->name, c->name);
  c->prev = nullptr;
  EXPECT_EQ(list.brokenInvariant(), "the links do not run both ways through size() elements");
  c->prev = b;
  b->index.hash ^= 1;
  EXPECT_EQ(list.brokenInvariant(), "an element is not in the bucket of its name's hash");
  b->index.hash ^= 1;
  EXPECT_EQ(list.brokenInvariant(), "");
}

} // namespace
} // namespace morvex::tests
