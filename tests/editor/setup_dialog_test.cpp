// The setup dialog scenarios on the dialogs made from this program's resources (the
// stand-ins on Linux, the real ones on Windows), worked with clicks and keystrokes.
#include "tests/editor/editor_context.h"
#include "tests/editor/host_window.h"
#include "tests/editor/setup_dialog_scenarios.h"

#include <gtest/gtest.h>

namespace morvex::tests {
namespace {

// Shows the dialogs over a window that stands for the host's.
class Binding {
public:
  Binding() {
    useModuleResources();
    context_.mainWindow = window_.handle();
  }

  host::EditorContext &context() { return context_; }
  bool run(host::EditStructure &edit, const SetupDialogUser &user) {
    return driveSetupDialog(window_.handle(), user,
                            [&] { return editor::runSetupDialog(&context_, edit) ? 1 : 0; }) != 0;
  }

private:
  HostWindow window_;
  host::EditorContext context_{};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Dialogs, SetupDialogScenarios, Binding);

} // namespace
} // namespace morvex::tests
