// Linux-only hooks of the stand-in services, through which tests and the emulator play the
// part of the user (working dialogs) and look at what the services hold.
#ifndef MORVEX_WINAPI_HOOKS_H
#define MORVEX_WINAPI_HOOKS_H

#include <windows.h>

#include <cstddef>

namespace morvex::winapi {

// Called by the modal loop of DialogBoxParamA and MessageBoxA once the dialog has been
// initialized and no timer is left, to work it as a user would, through SendMessageA and
// the other services; the dialog is alive for the call. A dialog still open when the hook
// returns is cancelled. Null (the default) presses the dialog's default push button at once.
using DialogHook = void (*)(HWND dialog);

// Installs `hook` and answers the one it replaces.
__attribute__((visibility("default"))) DialogHook setDialogHook(DialogHook hook);

// How many menus are alive: created or loaded and not yet destroyed, pop-ups included.
__attribute__((visibility("default"))) std::size_t liveMenuCount();

} // namespace morvex::winapi

#endif
