// What only the native library shows: its dynamic symbol table, and running out of memory
// inside an entry point (the library allocates through the test program's operator new).
#include "tests/editor/edit_block.h"
#include "tests/host/loaded_library.h"
#include "tests/support/failing_allocator.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace morvex::tests {
namespace {

// The dynamic symbol table defines the entry points and nothing else.
TEST(NativeLibrary, ExportsExactlyTheEntryPoints) {
  const std::string command =
      std::string(MORVEX_NM) + " -D --defined-only --format=posix '" MORVEX_LIBRARY_PATH "'";
  std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
  std::set<std::string> defined, expected;
  char line[512];
  while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    defined.insert(std::string(line).substr(0, std::string(line).find(' ')));
  }
  for (const Export &e : kExports) {
    expected.emplace(e.name);
  }
  EXPECT_EQ(defined, expected);
}

// The k-th allocation fails, for k = 1, 2, ... until the entry point runs through. Each
// failure gives the entry point's failure answer, leaves the host's block as it was where
// the entry point promises that, and leaks nothing.
TEST_F(LoadedLibraryTest, EntryPointsAnswerAFailedAllocationAsAFailure) {
  std::vector<std::max_align_t> block(0x10000 / sizeof(std::max_align_t));
  const struct {
    std::string_view name;
    std::string_view words;
    HostWord failure;
    bool blockKept;
    bool allocates; // a new object's block with no names needs none
  } cases[] = {
      {"CreateRunObject", "ob0", 1, true, true},  {"CreateObject", "c0b", -1, false, false},
      {"EditObject", "c00b", 0, true, true},      {"UpdateEditStructure", "cb", 0, false, true},
      {"GetConditionMenu", "c00", 0, true, true}, {"GetActionMenu", "c00", 0, true, true},
      {"GetExpressionMenu", "c00", 0, true, true}};
  DestroyMenu(CreatePopupMenu()); // the record of live menus grows once, before the counting
  for (const auto &c : cases) {
    const void *function = entry(c.name);
    const bool converts = c.name == "UpdateEditStructure";
    std::uint64_t nth = 1;
    for (bool failed = true; failed; ++nth) {
      SCOPED_TRACE(std::string(c.name) + ", allocation " + std::to_string(nth));
      EditBlock edit = EditBlock::holding({"alpha", "beta"}, {"hp"}, host::kMaxEditStructureSize,
                                          converts ? 1 : 2);
      const std::vector<unsigned char> before = edit.snapshot();
      auto *object = new (block.data()) host::ObjectHeader{};
      object->runHeader = &runHeader;
      const std::vector<HostWord> words = hostWords(c.words, &edit.edit(), object);
      const std::int64_t liveBefore = liveAllocations();
      failCountedAllocation(nth);
      HostWord answer = 0;
      {
        const CountedScope extension(true); // only the entry point's own allocations
        answer = callWithWords(function, words);
      }
      failed = countedAllocationFailed();
      failCountedAllocation(0);
      if (converts) { // a converted block is the host's, from the global heap
        GlobalFree(reinterpret_cast<HGLOBAL>(answer));
        answer = answer != 0;
      } else if (c.name == "CreateRunObject" && answer == 0) {
        entry<host::DestroyRunObjectFn>("DestroyRunObject")(object, 0);
      } else if (c.name.ends_with("Menu") && answer != 0) {
        DestroyMenu(reinterpret_cast<HMENU>(answer));
      }
      EXPECT_EQ(liveAllocations(), liveBefore) << "blocks leaked";
      if (failed) {
        EXPECT_EQ(answer, c.failure);
        EXPECT_TRUE(!c.blockKept || edit.snapshot() == before) << "the block changed";
      }
      if (::testing::Test::HasFailure()) {
        return;
      }
    }
    EXPECT_TRUE(nth > 2 || !c.allocates) << c.name << " made no allocation to fail";
  }
}

} // namespace
} // namespace morvex::tests
