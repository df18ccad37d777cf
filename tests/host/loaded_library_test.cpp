// The library as a host drives it, natively and as the Windows DLL: every entry point and
// every routine with the host's words, what it tells, and the setup dialog it opens; what
// only the native library shows: its dynamic symbol table, and running out of memory inside
// an entry point (the library allocates through the test program's operator new).
#include "tests/editor/edit_block.h"
#include "tests/host/loaded_library.h"
#if !defined(_WIN32)
#include "tests/support/failing_allocator.h"
#endif

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvex::tests {
namespace {

// Every run-time service answers 0: no parameter values, no event lines.
int runServiceCalls = 0;
HostWord MORVEX_CALL runService(host::ObjectHeader *, HostWord, HostWord) {
  ++runServiceCalls;
  return 0;
}

// Each entry point, found as the host finds it (no two the same), called with the host's
// words, gives its fixed answer; the menus it hands over are the host's to destroy.
TEST_F(LoadedLibraryTest, EveryEntryPointTakesTheHostsWordsAndGivesItsFixedAnswer) {
  EditBlock edit = EditBlock::holding({"walk"}, {"hp"});
  std::set<void *> distinct;
  for (const Export &e : kExports) {
    SCOPED_TRACE(std::string(e.name));
    if (void *function = entry(e.name); function != nullptr) {
      distinct.insert(function);
      const HostWord answer = callWithWords(function, hostWords(e.words, &edit.edit()));
      EXPECT_TRUE(e.answer == kAnyAnswer || answer == e.answer) << answer;
      if (e.name.ends_with("Menu") && !e.name.ends_with("FromMenu")) {
        EXPECT_TRUE(DestroyMenu(reinterpret_cast<HMENU>(answer)));
      }
    }
  }
  EXPECT_EQ(distinct.size(), kExports.size());
}

// What the library tells a host: its information, titles, and its property list, which goes
// through the host's EditorRequest service. (Its menus and texts, for a compatible host or
// not, `morvex menus` and the editor's tests show.)
TEST_F(LoadedLibraryTest, GivesItsInformationTitlesAndProperties) {
  const std::pair<HostWord, HostWord> infos[] = {{0, 0x300}, {2, 0x100}, {6, 2}, {7, 219}, {1, 0},
                                                 {3, 0},     {5, 0},     {8, 0}, {-1, 0}};
  for (const auto &[code, answer] : infos) {
    EXPECT_EQ(entry<host::GetInfosFn>("GetInfos")(code), answer) << code;
  }
  EXPECT_STREQ(entry<host::GetHelpFileNameFn>("GetHelpFileName")(), "Help\\Morvex.html");
  EXPECT_EQ(entry<host::GetDebugTreeFn>("GetDebugTree")(nullptr)[0], 0xFFFF);

  // Each buffer exactly as large as the host's, so the sanitizer sees any overrun.
  std::vector<char> name(255), author(255), copyright(255), comment(1024), web(255);
  entry<host::GetObjInfosFn>("GetObjInfos")(&context, nullptr, name.data(), author.data(),
                                            copyright.data(), comment.data(), web.data());
  EXPECT_STREQ(name.data(), "Morvex Object");
  EXPECT_STREQ(comment.data(), "Create your own objects within Zeltra.");
  EXPECT_TRUE(author[0] != '\0' && copyright[0] != '\0' && web[0] != '\0');

  entry<host::GetExpressionTitleFn>("GetExpressionTitle")(&context, 15, text, sizeof text);
  EXPECT_STREQ(text, "Get Loop Index of Current Function"); // its menu item's text
  std::strcpy(text, "kept"); // a parameter past the expression's: no prompt
  entry<host::GetExpressionParamFn>("GetExpressionParam")(&context, 0, 1, text, sizeof text);
  EXPECT_STREQ(text, "");

  const auto getProperties = entry<host::GetPropertiesFn>("GetProperties");
  EditBlock stored = EditBlock::holding({"alpha", "beta"}, {"hp"});
  host::EditorContext withoutService{};
  EXPECT_EQ(getProperties(&context, &stored.edit(), 0), 1);
  EXPECT_EQ(getProperties(&withoutService, &stored.edit(), 0), 0);
  EXPECT_EQ(getProperties(nullptr, &stored.edit(), 0), 0);
  const auto block = reinterpret_cast<HostWord>(&stored.edit()); // a list of its end alone:
  EXPECT_EQ(requests, (std::vector<std::vector<HostWord>>{{block, 1, 0, 1, 1}}));
}

// A new object's block is reset and filled from its setup dialog, which editing opens
// again; its rectangle is its size; an older block is converted into a new one.
TEST_F(LoadedLibraryTest, EditTimeObjectEntryPoints) {
  EditBlock block = EditBlock::holding({"a", "b", "c"}, {});
  block.edit().width = 7;
  const auto createObject = entry<host::CreateObjectFn>("CreateObject");
  EXPECT_EQ(driveSetupDialog(
                window.handle(), [](SetupDialogDriver &dialog) { dialog.play("new f Jump; ok"); },
                [&] { return createObject(&context, 0, &block.edit()); }),
            0);
  EXPECT_EQ(block.functionNames(), (std::vector<std::string>{"jump"}));
  const auto editObject = entry<host::EditObjectFn>("EditObject");
  EXPECT_EQ(driveSetupDialog(
                window.handle(), [](SetupDialogDriver &dialog) { dialog.play("ok"); },
                [&] { return editObject(&context, 0, 0, &block.edit()); }),
            1);

  host::Rect rect{10, 20, 0, 0}; // the size the new block was given: 32 by 32
  entry<host::GetObjectRectFn>("GetObjectRect")(&context, &rect, 0, &block.edit());
  EXPECT_EQ(std::make_pair(rect.right, rect.bottom), std::make_pair(42, 52));

  EditBlock old = EditBlock::holding({"alpha", "beta"}, {"hp"}, host::kMaxEditStructureSize, 1);
  auto *converted = static_cast<host::EditStructure *>(
      entry<host::UpdateEditStructureFn>("UpdateEditStructure")(&context, &old.edit()));
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->version, 2u); // (what it holds, the editor's tests show)
  GlobalFree(converted);             // the host's now, from the global heap
}

// The routine tables and the object's size; every routine called on a new object with every
// parameter and fetch 0, as the host calls it: most refuse, raising errors through the host.
TEST_F(LoadedLibraryTest, EveryRoutineTakesTheHostsWords) {
  runHeader.GenerateEvent = runHeader.FetchFirstExpressionParam =
      runHeader.FetchNextExpressionParam = runHeader.FetchActionParam =
          runHeader.FetchActionParamFloat = &runService;
  host::RunObjectInfos infos;
  std::memset(&infos, 0xAB, sizeof infos);
  ASSERT_EQ(entry<host::GetRunObjectInfosFn>("GetRunObjectInfos")(nullptr, &infos), 1);
  EXPECT_EQ(std::vector<int>({infos.conditionCount, infos.actionCount, infos.expressionCount,
                              infos.editStructureSize, static_cast<int>(infos.options),
                              infos.priority, infos.reserved25, infos.reserved26,
                              static_cast<int>(infos.editStructureVersion)}),
            std::vector<int>({4, 28, 25, 68, 0, 100, 0xAB, 0, 2})); // reserved25 not written
  EXPECT_EQ(std::string(infos.identifier, 4), "3QNZ");
  EditBlock edit = EditBlock::holding({"walk"}, {"hp"});
  const auto size = static_cast<std::size_t>(
      entry<host::GetRunObjectDataSizeFn>("GetRunObjectDataSize")(&runHeader, &edit.edit()));
  ASSERT_GE(size, sizeof(host::ObjectHeader));
  EXPECT_LE(size, 0xFFFFu);
  std::vector<std::max_align_t> storage(size / sizeof(std::max_align_t) + 1); // zeroed
  auto *object = reinterpret_cast<host::ObjectHeader *>(storage.data());
  object->runHeader = &runHeader;
  ASSERT_EQ(entry<host::CreateRunObjectFn>("CreateRunObject")(object, &edit.edit(), 0), 0);
  const auto callTable = [&](const auto *table, std::uint16_t count, const char *words,
                             const char *kind) {
    for (std::uint16_t code = 0; code < count; ++code) {
      SCOPED_TRACE(kind + std::string(" ") + std::to_string(code));
      ASSERT_NE(table[code], nullptr);
      callWithWords(reinterpret_cast<const void *>(table[code]), hostWords(words, nullptr, object));
    }
    EXPECT_EQ(table[count], nullptr) << kind;
  };
  runServiceCalls = 0;
  callTable(infos.conditions, infos.conditionCount, "o00", "condition");
  callTable(infos.actions, infos.actionCount, "o00", "action");
  callTable(infos.expressions, infos.expressionCount, "o0", "expression");
  EXPECT_GT(runServiceCalls, 0); // the routines called back into the host
  entry<host::DestroyRunObjectFn>("DestroyRunObject")(object, 0);
}

// The words a host and the extension exchange, in the host's own numbers: a wrong one in
// the shared header would pass unseen by every host built from that header.
TEST(Contract, SpeaksInTheHostsNumbers) {
  EXPECT_EQ((std::vector<HostWord>{host::kOnFunction, host::kOnError, host::kOnCreation,
                                   host::kOnDestruction, host::kFetchAsIs, host::kFetchFloat,
                                   host::kParamInteger, host::kParamString, host::kFloatResult,
                                   host::kStringResult}),
            (std::vector<HostWord>{0, 1, 2, 3, -1, 2, 0, 1, 0x4000, 0x8000}));
  // The types in the event-information records, which `morvex menus` shows routine by routine.
  using namespace host::eventinfo;
  EXPECT_EQ((std::vector<int>{kStringParam, kNumberParam, kObjectParam, kIntegerArgument,
                              kStringArgument, kIntegerResult, kStringResult, kFloatResult}),
            (std::vector<int>{45, 22, 1, 1, 3, 0, 1, 2}));
}

#if !defined(_WIN32)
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

#endif

} // namespace
} // namespace morvex::tests
