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

// A name dialog input: type these keys, then press OK.
inline NameInput typed(std::string keys) {
  return NameInput{std::move(keys), true};
}

inline Names sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

inline void selectName(SetupDialogDriver &dialog, NameListId list, const std::string &name) {
  const Names shown = dialog.names(list);
  dialog.select(list,
                static_cast<int>(std::find(shown.begin(), shown.end(), name) - shown.begin()));
}

// What the author does in each scenario, checking what the dialog shows on the way.
inline void addNames(SetupDialogDriver &dialog) {
  for (const char *name : {"Gamma", "beta", "Alpha"}) {
    EXPECT_EQ(dialog.clickNew(kFunctions, typed(name)), std::string());
  }
  dialog.clickNew(kMembers, typed("Zed"));
  dialog.clickNew(kMembers, typed("ALPHA"));
  EXPECT_EQ(dialog.names(kFunctions), (Names{"alpha", "beta", "gamma"}));
}
inline void toggleBoxes(SetupDialogDriver &dialog) {
  EXPECT_EQ(dialog.names(kFunctions), (Names{"jump", "walk", "Zap"})); // without case
  EXPECT_TRUE(dialog.isChecked(SetupOption::verifyFunctionNames));
  EXPECT_FALSE(dialog.isChecked(SetupOption::loopUntilReturn));
  dialog.toggle(SetupOption::verifyFunctionNames);
  dialog.toggle(SetupOption::loopUntilReturn);
}
inline void editAndRemove(SetupDialogDriver &dialog) {
  selectName(dialog, kMembers, "zeta");
  EXPECT_EQ(dialog.clickEdit(kMembers, typed("Apple")), "zeta");
  EXPECT_EQ(dialog.names(kMembers), (Names{"apple", "mango"}));
  dialog.clickRemove(kMembers); // the selection went with the edit
  dialog.select(kFunctions, 0);
  dialog.clickRemove(kFunctions);
}
inline void cancelNameDialogs(SetupDialogDriver &dialog) {
  EXPECT_EQ(dialog.clickNew(kFunctions, NameInput{"dropped", false}), std::string());
  dialog.select(kFunctions, 0);
  EXPECT_EQ(dialog.clickEdit(kFunctions, NameInput{"zzz", false}), "alpha");
  dialog.select(kFunctions, 1);
  dialog.clickEdit(kFunctions, NameInput{}); // OK on the name as it opened
}
inline void workNothingSelected(SetupDialogDriver &dialog) {
  EXPECT_EQ(dialog.clickEdit(kFunctions, typed("x")), std::nullopt);
  dialog.clickRemove(kFunctions);
  dialog.select(kMembers, -1);
  EXPECT_EQ(dialog.clickEdit(kMembers, typed("x")), std::nullopt);
  dialog.clickRemove(kMembers);
}
inline void workAtTheLimit(SetupDialogDriver &dialog) {
  EXPECT_EQ(dialog.clickNew(kMembers, typed("more")), std::nullopt);
  EXPECT_EQ(dialog.clickNew(kFunctions, typed("more")), std::nullopt);
  selectName(dialog, kMembers, "m42");
  EXPECT_EQ(dialog.clickEdit(kMembers, typed("answer")), "m42"); // out before it goes back
}
inline void addOddNames(SetupDialogDriver &dialog) {
  dialog.clickNew(kFunctions, typed("AbcdefghijklmnopqrstuvwxY"));
  EXPECT_EQ(dialog.clickNew(kFunctions, NameInput{}), std::string()); // OK on nothing
  dialog.clickNew(kFunctions, typed("Same"));
  dialog.clickNew(kFunctions, typed("same"));
  dialog.clickNew(kMembers, typed("AbcdefghijklmnopqrstuvwxYTooMany"));
}
inline void changeEverything(SetupDialogDriver &dialog) {
  dialog.clickNew(kFunctions, typed("gamma"));
  dialog.select(kMembers, 0);
  dialog.clickEdit(kMembers, typed("renamed"));
  dialog.toggle(SetupOption::loopUntilReturn);
}
inline void lookAtDamage(SetupDialogDriver &dialog) {
  EXPECT_EQ(dialog.names(kFunctions), (Names{"f1", "f2", std::string(25, 'q')}));
}

// Counts past the limit and below zero, an entry without its zero, a size that ends the
// lists early.
inline void damage(EditBlock &block) {
  std::memset(block.bytes() + EditBlock::entryOffset(0), 'q', host::kNameEntrySize);
  block.putU32(kFunctionCountOffset, 9999);
  block.putU32(kMemberCountOffset, static_cast<std::uint32_t>(-2));
  block.putU32(kSizeOffset, static_cast<std::uint32_t>(host::editStructureSize(3, 0)));
}

enum class Close { ok, cancel, walkAway };

// A block the dialog opens on, what the author does, how the dialog is left, and what
// comes of it: on OK the lists and option bytes written, else the block untouched.
struct Scenario {
  Names functions, members; // stored when the dialog opens
  void (*author)(SetupDialogDriver &dialog);
  Close close;
  Names functionsAfter, membersAfter; // written on OK
  std::vector<std::string> messages;
  unsigned char verifyAfter = 0, loopAfter = 0;
  void (*prepare)(EditBlock &block) = nullptr; // options or damage before it opens
};

inline const std::string k25 = "abcdefghijklmnopqrstuvwxy";

inline Names withAnswer(Names names) {
  names.erase(std::find(names.begin(), names.end(), "m42"));
  names.insert(names.begin(), "answer");
  return names;
}

inline const std::vector<Scenario> &scenarios() {
  const auto checkVerify = [](EditBlock &block) { block.bytes()[kVerifyOffset] = 7; };
  const auto row = [](Names functions, Names members, void (*author)(SetupDialogDriver &),
                      Close close, Names functionsAfter = {}, Names membersAfter = {},
                      std::vector<std::string> messages = {}, unsigned char verifyAfter = 0,
                      unsigned char loopAfter = 0, void (*prepare)(EditBlock &) = nullptr) {
    return Scenario{functions,    members,  author,      close,     functionsAfter,
                    membersAfter, messages, verifyAfter, loopAfter, prepare};
  };
  static const std::vector<Scenario> all = {
      row({}, {}, addNames, Close::ok, {"alpha", "beta", "gamma"}, {"alpha", "zed"}),
      row({"walk", "Zap", "jump"}, {"speed"}, toggleBoxes, Close::ok, {"jump", "walk", "Zap"},
          {"speed"}, {}, 0, 1, checkVerify),
      row({"a", "b", "c"}, {"mango", "zeta"}, editAndRemove, Close::ok, {"b", "c"},
          {"apple", "mango"}, {"No Variable Selected"}),
      row({"alpha", "omega"}, {}, cancelNameDialogs, Close::ok, {"alpha", "omega"}),
      row({"f"}, {"v"}, workNothingSelected, Close::ok, {"f"}, {"v"},
          {"No Function Selected", "No Function Selected", "No Variable Selected",
           "No Variable Selected"}),
      row(numberedNames("f", 500), numberedNames("m", 500), workAtTheLimit, Close::ok,
          sorted(numberedNames("f", 500)), withAnswer(sorted(numberedNames("m", 500))),
          {"Limited to 500 Functions", "Limited to 500 Functions"}),
      row({}, {}, addOddNames, Close::ok, {"", k25, "same", "same"}, {k25}),
      row({"alpha", "beta"}, {"x"}, changeEverything, Close::cancel),
      row({"alpha", "beta"}, {"x"}, changeEverything, Close::walkAway),
      row(numberedNames("f", 6), {}, lookAtDamage, Close::ok, {"f1", "f2", std::string(25, 'q')},
          {}, {}, 0, 0, damage),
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
    SCOPED_TRACE("scenario " + std::to_string(&scenario - scenarios().data()));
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
      if (scenario.close != Close::walkAway) {
        scenario.close == Close::ok ? dialog.clickOk() : dialog.clickCancel();
      }
    });
    ASSERT_EQ(accepted, scenario.close == Close::ok);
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
