// The setup and name dialogs' handling of their buttons, apart from any window system.
#include "editor/setup_dialog_logic.h"

#include "editor/edit_structure.h"

#include <algorithm>
#include <vector>

namespace morvex::editor {

namespace {

const char *noSelectionMessage(NameListId list) {
  return list == NameListId::functions ? kNoFunctionSelected : kNoVariableSelected;
}

NameBuffer bufferFrom(const std::string &text) {
  NameBuffer buffer{};
  // The buffer is zero-filled first, so the bytes copyName leaves untouched stay zero.
  copyName(buffer.data(), text);
  return buffer;
}

std::vector<std::string> listNames(const SetupView &view, NameListId list) {
  // Reads at most kMaxNames entries from each list: with 503 entries, only the first 500 in sorted
  // order would be kept.
  const int count = std::min(view.nameCount(list), int{host::kMaxNames});
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    names.push_back(view.nameAt(list, i));
  }
  return names;
}

} // namespace

std::string bufferText(const NameBuffer &buffer) {
  return entryText(buffer.data());
}

void openSetupDialog(SetupView &view, const host::EditStructure &edit) {
  const EditSettings settings = readSettings(edit);
  // The check boxes are set before the lists are filled. Both come from the settings read out of
  // the block's bytes.
  view.setChecked(SetupOption::verifyFunctionNames, settings.verifyFunctionNames);
  view.setChecked(SetupOption::loopUntilReturn, settings.loopUntilReturn);
  for (const std::string &name : settings.functionNames) {
    view.addName(NameListId::functions, name);
  }
  for (const std::string &name : settings.memberNames) {
    view.addName(NameListId::members, name);
  }
}

void pressNew(SetupView &view, NameListId list) {
  // The limit is checked before the name dialog opens, so nothing is typed that could not be
  // stored. The same message serves both lists.
  if (view.nameCount(list) >= host::kMaxNames) {
    view.showError(kLimitedTo500);
    return;
  }
  // A new name starts from no given buffer, so Cancel answers none and nothing is added.
  if (const std::optional<NameBuffer> name = view.runNameDialog(list, std::nullopt)) {
    view.addName(list, bufferText(*name));
  }
}

void pressEdit(SetupView &view, NameListId list) {
  const int selected = view.selectedName(list);
  if (selected < 0) {
    view.showError(noSelectionMessage(list));
    return;
  }
  const NameBuffer given = bufferFrom(view.nameAt(list, selected));
  // The entry is removed before the dialog runs and added again afterwards, so the sorted list
  // puts the edited name at its new place. After the edit its index can differ from selected.
  view.deleteName(list, selected);
  // The entry goes back whatever the author does: changed on OK, as it was on Cancel.
  const std::optional<NameBuffer> name = view.runNameDialog(list, given);
  view.addName(list, bufferText(name.value_or(given)));
}

void pressRemove(SetupView &view, NameListId list) {
  const int selected = view.selectedName(list);
  if (selected < 0) {
    view.showError(noSelectionMessage(list));
    return;
  }
  view.deleteName(list, selected);
}

void acceptSetupDialog(const SetupView &view, host::EditStructure &edit) {
  EditSettings settings;
  // The block is rebuilt from what the dialog now shows, not merged with its old contents.
  settings.verifyFunctionNames = view.isChecked(SetupOption::verifyFunctionNames);
  settings.loopUntilReturn = view.isChecked(SetupOption::loopUntilReturn);
  settings.functionNames = listNames(view, NameListId::functions);
  settings.memberNames = listNames(view, NameListId::members);
  writeSettings(edit, settings);
}

void openNameDialog(NameView &view, const std::optional<NameBuffer> &given) {
  if (given) {
    view.setFieldText(bufferText(*given));
  }
  // The limit is set after the text, so it governs only what the author types from here on.
  view.limitField(kMaxNameLength);
}

NameBuffer acceptNameDialog(const NameView &view, const std::optional<NameBuffer> &given) {
  // Starting from the given buffer keeps its bytes where copyName does not write. A new name
  // starts from a zero-filled buffer.
  NameBuffer buffer = given.value_or(NameBuffer{});
  copyName(buffer.data(), view.fieldText());
  return buffer;
}

std::optional<NameBuffer> cancelNameDialog(const std::optional<NameBuffer> &given) {
  // Handing back `given` unchanged lets pressEdit restore the old entry, while pressNew gets none
  // and adds nothing.
  return given;
}

} // namespace morvex::editor
