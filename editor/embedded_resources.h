// Linux only: the module's resources, the compiled resource script carried in the library,
// read by the stand-in Windows services through a module handle as Windows reads a DLL's.
#ifndef MORVEX_EDITOR_EMBEDDED_RESOURCES_H
#define MORVEX_EDITOR_EMBEDDED_RESOURCES_H

#include <windows.h>

namespace morvex::editor {

// The handle through which LoadStringA, LoadMenuA and the dialogs find this library's
// resources. It points at static data that lives as long as the library; never freed.
HINSTANCE embeddedResources();

} // namespace morvex::editor

#endif
