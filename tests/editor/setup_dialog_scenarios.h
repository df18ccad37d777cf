// The setup dialog as an author uses it, as one table of scenarios for every binding of the
// dialogs. A test program instantiates the suite with a Binding type that offers
//   host::EditorContext &context();  // the context handed to runSetupDialog
//   bool run(host::EditStructure &edit, const SetupDialogUser &user);
// where run shows the setup dialog on `edit` through runSetupDialog(&context(), edit),
// has `user` work it, and answers runSetupDialog's result:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, SetupDialogScenarios, Binding);
#ifndef MORVEX_TESTS_EDITOR_SETUP_DIALOG_SCENARIOS_H
#define MORVEX_TESTS_EDITOR_SETUP_DIALOG_SCENARIOS_H

#include "editor/setup_dialog.h"
#include "tests/editor/edit_block.h"
#include "tests/editor/setup_dialog_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace morvex::tests {

using Names = std::vector<std::string>;

inline constexpr NameListId kFunctions = NameListId::functions;
inline constexpr NameListId kMembers = NameListId::members;

// Name dialog inputs: type these keys, then press OK or Cancel.
inline NameInput typed(std::string keys) {
  return NameInput{std::move(keys), true};
}
inline NameInput typedThenCancelled(std::string keys) {
  return NameInput{std::move(keys), false};
}

inline Names sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

inline int indexOf(const SetupDialogDriver &dialog, NameListId list, const std::string &name) {
  const Names shown = dialog.names(list);
  const auto found = std::find(shown.begin(), shown.end(), name);
  return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

inline void selectName(SetupDialogDriver &dialog, NameListId list, const std::string &name) {
  dialog.select(list, indexOf(dialog, list, name));
}

// A block the dialog opens on, what the author does in it (checking what is shown), and
// what comes of it: on OK the lists and option bytes written, else the block untouched.
struct Scenario {
  const char *name;
  Names functions, members; // stored when the dialog opens
  SetupDialogUser author;
  bool accepted = true;
  Names functionsAfter = {}, membersAfter = {};
  std::vector<std::string> messages = {};
  unsigned char verifyAfter = 0, loopAfter = 0;
  void (*prepare)(EditBlock &block) = nullptr; // options or damage before the dialog opens
};

inline const std::string kNoFunction = "No Function Selected";
inline const std::string kNoVariable = "No Variable Selected";
inline const std::string kLimited = "Limited to 500 Functions";
inline const std::string k25 = "abcdefghijklmnopqrstuvwxy";

inline Names withAnswer(Names names) {
  names.erase(std::find(names.begin(), names.end(), "m42"));
  names.insert(names.begin(), "answer");
  return names;
}

inline const std::vector<Scenario> &scenarios() {
  static const std::vector<Scenario> all = {
      {"new names come back sorted and lower-cased",
       {},
       {},
       [](SetupDialogDriver &dialog) {
         for (const char *name : {"Gamma", "beta", "Alpha"}) {
           EXPECT_EQ(dialog.clickNew(kFunctions, typed(name)), std::string());
         }
         dialog.clickNew(kMembers, typed("Zed"));
         dialog.clickNew(kMembers, typed("ALPHA"));
         EXPECT_EQ(dialog.names(kFunctions), (Names{"alpha", "beta", "gamma"}));
         dialog.clickOk();
       },
       true,
       {"alpha", "beta", "gamma"},
       {"alpha", "zed"}},
      {"opens on the stored lists and boxes, without case in the order",
       {"walk", "Zap", "jump"},
       {"speed"},
       [](SetupDialogDriver &dialog) {
         EXPECT_EQ(dialog.names(kFunctions), (Names{"jump", "walk", "Zap"}));
         EXPECT_EQ(dialog.names(kMembers), (Names{"speed"}));
         EXPECT_TRUE(dialog.isChecked(SetupOption::verifyFunctionNames));
         EXPECT_FALSE(dialog.isChecked(SetupOption::loopUntilReturn));
         dialog.toggle(SetupOption::verifyFunctionNames);
         dialog.toggle(SetupOption::loopUntilReturn);
         dialog.clickOk();
       },
       true,
       {"jump", "walk", "Zap"},
       {"speed"},
       {},
       0,
       1,
       [](EditBlock &block) { block.bytes()[kVerifyOffset] = 7; }}, // any value but 0 checks it
      {"edit puts the renamed entry at its sorted place and takes the selection",
       {},
       {"mango", "zeta"},
       [](SetupDialogDriver &dialog) {
         selectName(dialog, kMembers, "zeta");
         EXPECT_EQ(dialog.clickEdit(kMembers, typed("Apple")), "zeta");
         EXPECT_EQ(dialog.names(kMembers), (Names{"apple", "mango"}));
         dialog.clickRemove(kMembers);
         dialog.clickOk();
       },
       true,
       {},
       {"apple", "mango"},
       {kNoVariable}},
      {"cancel in a name dialog changes no entry",
       {"alpha", "omega"},
       {},
       [](SetupDialogDriver &dialog) {
         EXPECT_EQ(dialog.clickNew(kFunctions, typedThenCancelled("dropped")), std::string());
         dialog.select(kFunctions, 0);
         EXPECT_EQ(dialog.clickEdit(kFunctions, typedThenCancelled("zzz")), "alpha");
         dialog.select(kFunctions, 1);
         dialog.clickEdit(kFunctions, NameInput{}); // OK on the name as it opened
         dialog.clickOk();
       },
       true,
       {"alpha", "omega"}},
      {"remove deletes the selected entry at once",
       {"a", "b", "c"},
       {"m"},
       [](SetupDialogDriver &dialog) {
         dialog.select(kFunctions, 1);
         dialog.clickRemove(kFunctions);
         dialog.select(kMembers, 0);
         dialog.clickRemove(kMembers);
         dialog.clickOk();
       },
       true,
       {"a", "c"},
       {}},
      {"edit or remove with nothing selected shows the list's message",
       {"f"},
       {"v"},
       [](SetupDialogDriver &dialog) {
         EXPECT_EQ(dialog.clickEdit(kFunctions, typed("x")), std::nullopt);
         dialog.clickRemove(kFunctions);
         dialog.select(kMembers, -1);
         EXPECT_EQ(dialog.clickEdit(kMembers, typed("x")), std::nullopt);
         dialog.clickRemove(kMembers);
         dialog.clickOk();
       },
       true,
       {"f"},
       {"v"},
       {kNoFunction, kNoFunction, kNoVariable, kNoVariable}},
      {"each list is limited to 500 names, and edit works at the limit",
       numberedNames("f", 500),
       numberedNames("m", 500),
       [](SetupDialogDriver &dialog) {
         EXPECT_EQ(dialog.clickNew(kMembers, typed("more")), std::nullopt);
         EXPECT_EQ(dialog.clickNew(kFunctions, typed("more")), std::nullopt);
         selectName(dialog, kMembers, "m42");
         EXPECT_EQ(dialog.clickEdit(kMembers, typed("answer")), "m42");
         dialog.clickOk();
       },
       true,
       sorted(numberedNames("f", 500)),
       withAnswer(sorted(numberedNames("m", 500))),
       {kLimited, kLimited}},
      {"names hold at most 25 characters, empty and repeated ones too",
       {},
       {},
       [](SetupDialogDriver &dialog) {
         dialog.clickNew(kFunctions, typed("AbcdefghijklmnopqrstuvwxY"));
         EXPECT_EQ(dialog.clickNew(kFunctions, NameInput{}), std::string()); // OK on nothing
         dialog.clickNew(kFunctions, typed("Same"));
         dialog.clickNew(kFunctions, typed("same"));
         dialog.clickNew(kMembers, typed("AbcdefghijklmnopqrstuvwxYTooMany"));
         dialog.clickOk();
       },
       true,
       {"", k25, "same", "same"},
       {k25}},
      {"cancel leaves the block untouched",
       {"alpha", "beta"},
       {"x"},
       [](SetupDialogDriver &dialog) {
         dialog.clickNew(kFunctions, typed("gamma"));
         dialog.select(kFunctions, 0);
         dialog.clickRemove(kFunctions);
         dialog.select(kMembers, 0);
         dialog.clickEdit(kMembers, typed("renamed"));
         dialog.toggle(SetupOption::loopUntilReturn);
         dialog.clickCancel();
       },
       false},
      {"an author who walks away cancels",
       {"a"},
       {},
       [](SetupDialogDriver &dialog) { dialog.clickNew(kFunctions, typed("b")); },
       false},
      {"a damaged block opens on what can be read",
       numberedNames("f", 6),
       {},
       [](SetupDialogDriver &dialog) {
         EXPECT_EQ(dialog.names(kFunctions), (Names{"f1", "f2", std::string(25, 'q')}));
         dialog.clickOk();
       },
       true,
       {"f1", "f2", std::string(25, 'q')},
       {},
       {},
       0,
       0,
       // Counts past the limit and below zero, an entry without its zero, a size that ends
       // the lists early.
       [](EditBlock &block) {
         std::memset(block.bytes() + EditBlock::entryOffset(0), 'q', host::kNameEntrySize);
         block.putU32(kFunctionCountOffset, 9999);
         block.putU32(kMemberCountOffset, static_cast<std::uint32_t>(-2));
         block.putU32(kSizeOffset, static_cast<std::uint32_t>(host::editStructureSize(3, 0)));
       }},
  };
  return all;
}

template <class Binding>
class SetupDialogScenarios : public ::testing::Test {
protected:
  Binding binding_;
};

TYPED_TEST_SUITE_P(SetupDialogScenarios);

TYPED_TEST_P(SetupDialogScenarios, AsTheAuthorWorksIt) {
  for (const Scenario &scenario : scenarios()) {
    SCOPED_TRACE(scenario.name);
    EditBlock block = EditBlock::holding(scenario.functions, scenario.members);
    if (scenario.prepare != nullptr) {
      scenario.prepare(block);
    }
    const std::vector<unsigned char> before = block.snapshot();
    std::vector<ShownMessage> shown;
    const bool accepted = this->binding_.run(block.edit(), [&](SetupDialogDriver &dialog) {
      EXPECT_EQ(dialog.owner(), this->binding_.context().mainWindow); // modal over the host
      scenario.author(dialog);
      shown = dialog.messages();
    });
    ASSERT_EQ(accepted, scenario.accepted);
    std::vector<std::string> texts;
    for (const ShownMessage &message : shown) {
      texts.push_back(message.text);
      EXPECT_EQ(message.caption, "Error");
      EXPECT_TRUE(message.warningIcon && message.okButtonOnly);
    }
    EXPECT_EQ(texts, scenario.messages);
    if (!accepted) {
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
}

REGISTER_TYPED_TEST_SUITE_P(SetupDialogScenarios, AsTheAuthorWorksIt);

} // namespace morvex::tests

#endif
