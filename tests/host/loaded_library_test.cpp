// The library as a host loads and drives it, natively and as the Windows DLL: every entry
// point with the host's words, the information it gives, its menus and texts for a host
// that passes the compatibility test only, the edit-time entry points with the setup
// dialog, and every routine of its tables called as the host calls it.
#include "tests/editor/edit_block.h"
#include "tests/editor/setup_dialog_driver.h"
#include "tests/host/loaded_library.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace morvex::tests {
namespace {

std::uint32_t MORVEX_CALL oldHost() {
  return 0x0100'0000u | 228u;
}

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

TEST_F(LoadedLibraryTest, GivesItsInformation) {
  const auto getInfos = entry<host::GetInfosFn>("GetInfos");
  const std::pair<HostWord, HostWord> infos[] = {{0, 0x300}, {2, 0x100}, {6, 2}, {7, 219}, {1, 0},
                                                 {3, 0},     {5, 0},     {8, 0}, {-1, 0}};
  for (const auto &[code, answer] : infos) {
    EXPECT_EQ(getInfos(code), answer) << code;
  }
  EXPECT_STREQ(entry<host::GetHelpFileNameFn>("GetHelpFileName")(), "Help\\Morvex.html");

  // Routine records as the host reads them, in its own numbers: code, flags, count, then
  // the types (45 a string expression, 22 a number; for expressions 1 an integer, 3 a
  // string, and the result type 0 integer, 1 string, 2 float in the flags).
  const auto record = [&](const char *name, std::uint16_t code, std::size_t words) {
    const std::uint16_t *at = entry<host::GetInfosRecordFn>(name)(&context, code);
    std::vector<std::uint16_t> read(words);
    std::memcpy(read.data(), at, words * sizeof(std::uint16_t));
    return read;
  };
  using Words = std::vector<std::uint16_t>;
  EXPECT_EQ(record("GetActionInfos", 0, 8), (Words{0, 0, 5, 45, 45, 45, 22, 22}));
  EXPECT_EQ(record("GetConditionInfos", 0, 4), (Words{0, 0, 1, 45}));
  EXPECT_EQ(record("GetExpressionInfos", 0, 4), (Words{0, 0, 1, 1}));
  EXPECT_EQ(record("GetExpressionInfos", 12, 4), (Words{12, 0, 1, 3}));
  EXPECT_EQ(record("GetExpressionInfos", 13, 4), (Words{13, 2, 1, 3}));

  // Each buffer exactly as large as the host's, so the sanitizer sees any overrun.
  std::vector<char> name(255), author(255), copyright(255), comment(1024), web(255);
  entry<host::GetObjInfosFn>("GetObjInfos")(&context, nullptr, name.data(), author.data(),
                                            copyright.data(), comment.data(), web.data());
  EXPECT_STREQ(name.data(), "Morvex Object");
  EXPECT_STREQ(comment.data(), "Create your own objects within Zeltra.");
  EXPECT_TRUE(author[0] != '\0' && copyright[0] != '\0' && web[0] != '\0');
  EXPECT_EQ(entry<host::GetDebugTreeFn>("GetDebugTree")(nullptr)[0], 0xFFFF);
}

// A host that fails the compatibility test gets no menu, no display string and no
// properties; one that passes it gets the property list through its EditorRequest service.
// (The menus and most texts a compatible host gets, `morvex menus` shows.)
TEST_F(LoadedLibraryTest, OnlyACompatibleHostGetsMenusTextsAndProperties) {
  host::EditorContext old{}, withoutService{};
  old.HostVersion = &oldHost;
  for (const std::string kind : {"Condition", "Action", "Expression"}) {
    EXPECT_EQ(entry<host::GetMenuFn>("Get" + kind + "Menu")(&old, 0, 0), nullptr) << kind;
    EXPECT_EQ(entry<host::GetMenuFn>("Get" + kind + "Menu")(nullptr, 0, 0), nullptr) << kind;
    char text[80] = "kept";
    entry<host::GetStringFn>("Get" + kind + "String")(&old, 0, text, sizeof text);
    EXPECT_STREQ(text, "kept") << kind;
  }
  char title[64] = "";
  entry<host::GetExpressionTitleFn>("GetExpressionTitle")(&context, 0, title, sizeof title);
  EXPECT_STRNE(title, "");
  std::strcpy(title, "kept"); // no expression parameter has a prompt of its own
  entry<host::GetExpressionParamFn>("GetExpressionParam")(&context, 3, 1, title, sizeof title);
  EXPECT_STREQ(title, "");
  const auto getProperties = entry<host::GetPropertiesFn>("GetProperties");
  EditBlock stored = EditBlock::holding({"alpha", "beta"}, {"hp"});
  EXPECT_EQ(getProperties(&context, &stored.edit(), 0), 1);
  ASSERT_EQ(requests.size(), 1u);
  const auto [edit, request, list, a, b] = requests[0];
  EXPECT_EQ(std::make_tuple(edit, request, a, b), std::make_tuple(&stored.edit(), 1, 1, 1));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*static_cast<HostWord *>(list), 0); // only the end marker
  EXPECT_EQ(getProperties(&withoutService, &stored.edit(), 0), 0);
  EXPECT_EQ(getProperties(nullptr, &stored.edit(), 0), 0);
  EXPECT_EQ(requests.size(), 1u);
}

// A new object's block is reset and filled from its setup dialog, which editing opens
// again; its rectangle is its size; an older block is converted into a new one.
TEST_F(LoadedLibraryTest, EditTimeObjectEntryPoints) {
  EditBlock block = EditBlock::holding({"a", "b", "c"}, {});
  block.edit().width = 7;
  const auto createObject = entry<host::CreateObjectFn>("CreateObject");
  EXPECT_EQ(driveSetupDialog(
                window.handle(),
                [](SetupDialogDriver &dialog) {
                  dialog.play("new f Jump; new m Speed; toggle loop; ok");
                },
                [&] { return createObject(&context, 0, &block.edit()); }),
            0);
  EXPECT_EQ(block.functionNames(), (std::vector<std::string>{"jump"}));
  EXPECT_EQ(block.memberNames(), (std::vector<std::string>{"speed"}));
  EXPECT_EQ(block.bytes()[kLoopOffset], 1);
  EXPECT_EQ(block.u32(kSizeOffset), host::editStructureSize(1, 1));
  EXPECT_EQ(std::make_pair(block.edit().width, block.edit().height),
            std::make_pair(std::int16_t{32}, std::int16_t{32}));
  const auto editObject = entry<host::EditObjectFn>("EditObject");
  EXPECT_EQ(driveSetupDialog(
                window.handle(), [](SetupDialogDriver &dialog) { dialog.play("ok"); },
                [&] { return editObject(&context, 0, 0, &block.edit()); }),
            1);

  host::Rect rect{10, 20, 0, 0};
  entry<host::GetObjectRectFn>("GetObjectRect")(&context, &rect, 0, &block.edit());
  EXPECT_EQ(std::make_pair(rect.right, rect.bottom), std::make_pair(42, 52));

  EditBlock old = EditBlock::holding({"alpha", "beta"}, {"hp"}, host::kMaxEditStructureSize, 1);
  auto *converted = static_cast<host::EditStructure *>(
      entry<host::UpdateEditStructureFn>("UpdateEditStructure")(&context, &old.edit()));
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->version, 2u);
  EXPECT_EQ(converted->size, host::editStructureSize(2, 1));
  EXPECT_STREQ(converted->names + 26 * 2, "hp");
  GlobalFree(converted); // the host's now, from the global heap
}

// The routine tables and the object's size, and every routine of the tables called as the
// host calls it on a new object with every parameter and fetch 0: most refuse, raising
// errors through the host's services.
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
}

} // namespace
} // namespace morvex::tests
