// The setup dialog as an author works it, with clicks and keystrokes, on the dialogs made
// from this program's resources: the stand-ins on Linux, the real ones on Windows.
#include "editor/setup_dialog.h"
#include "tests/editor/edit_block.h"
#include "tests/editor/setup_dialog_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace morvex::tests {
namespace {

using Names = std::vector<std::string>;

// `names` in the order a list shows them, the first renamed `first` when one is given.
Names listed(Names names, const char *first = nullptr) {
  std::sort(names.begin(), names.end());
  names.front() = first != nullptr ? first : names.front();
  return names;
}

// A block the dialog opens on, what the author does, whether OK or Cancel closes the
// dialog, and what comes of it: what opened over it, and on OK the lists and option bytes
// written (on Cancel the block is left untouched).
struct Scenario {
  Names functions, members;
  std::string script;
  bool ok;
  Names functionsAfter, membersAfter;
  Names shown; // name dialogs as their field opened ("[name]") and messages, in order
  unsigned char verifyAfter = 0, loopAfter = 0;
  void (*prepare)(EditBlock &block) = [](EditBlock &) {}; // options or damage before it opens
};

const std::string k25 = "abcdefghijklmnopqrstuvwxy";

const std::vector<Scenario> kScenarios = {
    Scenario({}, {}, "new f Gamma; new f beta; new f Alpha; new m Zed; new m ALPHA; toggle loop",
             true, {"alpha", "beta", "gamma"}, {"alpha", "zed"}, Names(5, "[]"), 0, 1),
    // The boxes as the option bytes say (any byte but 0 checks), the lists without case.
    Scenario({"walk", "Zap", "jump"}, {"speed"}, "toggle loop", true, {"jump", "walk", "Zap"},
             {"speed"}, {}, 1, 0,
             [](EditBlock &block) {
               block.bytes()[kVerifyOffset] = 7;
               block.bytes()[kLoopOffset] = 3;
             }),
    // The selection goes with the entry edited.
    Scenario({"a", "b", "c"}, {"mango", "zeta"},
             "select m 1; edit m Apple; remove m; select f 0; remove f", true, {"b", "c"},
             {"apple", "mango"}, {"[zeta]", "No Variable Selected"}),
    Scenario({"alpha", "omega"}, {},
             "new f dropped cancel; select f 0; edit f zzz cancel; select f 1; edit f", true,
             {"alpha", "omega"}, {}, {"[]", "[alpha]", "[omega]"}),
    Scenario({"f"}, {"v"}, "edit f x; remove f; select m -1; edit m x; remove m", true, {"f"},
             {"v"},
             {"No Function Selected", "No Function Selected", "No Variable Selected",
              "No Variable Selected"}),
    // Full lists take no new name, but an entry can still be edited.
    Scenario(numberedNames("f", 500), numberedNames("m", 500),
             "new m more; new f more; select m 0; edit m answer", true,
             listed(numberedNames("f", 500)), listed(numberedNames("m", 500), "answer"),
             {"Limited to 500 Functions", "Limited to 500 Functions", "[m0]"}),
    // Names of 25 characters and more, an empty one, one twice.
    Scenario({}, {},
             "new f AbcdefghijklmnopqrstuvwxY; new f; new f Same; new f same; new m "
             "AbcdefghijklmnopqrstuvwxYTooMany",
             true, {"", k25, "same", "same"}, {k25}, Names(5, "[]")),
    Scenario({"alpha", "beta"}, {"x"}, "new f gamma; select m 0; edit m renamed; toggle loop",
             false, {}, {}, {"[]", "[x]"}),
    // Counts past the limit and below zero, an entry without its zero, a size that ends the
    // lists early: what can be read of it is shown, and written back.
    Scenario(numberedNames("f", 6), {}, "", true, {"f1", "f2", std::string(25, 'q')}, {}, {}, 0, 0,
             [](EditBlock &block) {
               std::memset(block.bytes() + EditBlock::entryOffset(0), 'q', host::kNameEntrySize);
               block.putU32(kFunctionCountOffset, 9999);
               block.putU32(kMemberCountOffset, static_cast<std::uint32_t>(-2));
               block.putU32(kSizeOffset, static_cast<std::uint32_t>(host::editStructureSize(3, 0)));
             }),
};

TEST(SetupDialog, AsTheAuthorWorksIt) {
  useModuleResources();
  const HostWindow window;
  host::EditorContext context{};
  context.mainWindow = window.handle();
  for (const Scenario &scenario : kScenarios) {
    SCOPED_TRACE("scenario " + std::to_string(&scenario - kScenarios.data()));
    EditBlock block = EditBlock::holding(scenario.functions, scenario.members);
    scenario.prepare(block);
    const std::vector<unsigned char> before = block.snapshot();
    Names shown;
    const std::intptr_t accepted = driveSetupDialog(
        window.handle(),
        [&](SetupDialogDriver &dialog) {
          dialog.play(scenario.script + (scenario.ok ? "; ok" : "; cancel"));
          shown = dialog.shown();
        },
        [&] { return editor::runSetupDialog(&context, block.edit()) ? 1 : 0; });
    ASSERT_EQ(accepted, scenario.ok ? 1 : 0);
    EXPECT_EQ(shown, scenario.shown);
    if (accepted == 0) {
      EXPECT_EQ(block.snapshot(), before);
      continue;
    }
    EXPECT_EQ(block.functionNames(), scenario.functionsAfter);
    EXPECT_EQ(block.memberNames(), scenario.membersAfter);
    EXPECT_EQ(block.bytes()[kVerifyOffset], scenario.verifyAfter);
    EXPECT_EQ(block.bytes()[kLoopOffset], scenario.loopAfter);
    EXPECT_EQ(block.u32(kSizeOffset), host::editStructureSize(scenario.functionsAfter.size(),
                                                              scenario.membersAfter.size()));
  }
#if defined(_WIN32) // a host window gone: Windows shows no dialog, and answers 0
  context.mainWindow = HostWindow().handle();
  EXPECT_FALSE(editor::runSetupDialog(&context, EditBlock::holding({"f"}, {}).edit()));
#endif
}

} // namespace
} // namespace morvex::tests
