// The resources of a Linux module: the bytes of its compiled resource script (a .res file),
// which its module handle points at, and how the stand-in services find one resource there.
#ifndef MORVEX_WINAPI_RESOURCES_H
#define MORVEX_WINAPI_RESOURCES_H

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a module handle points at on Linux: bytes that live as long as the module.
struct HINSTANCE__ {
  const std::byte *bytes;
  std::size_t size;
};

namespace morvex::winapi {

// The data of the resource of type `type` (RT_STRING...) numbered `id`, in whatever
// language it comes first. It points into the module's bytes and lives as long as they do.
// Empty when `module` is null, has no such resource, or its bytes are damaged before it.
__attribute__((visibility("default"))) std::span<const std::byte>
findResource(HINSTANCE module, LPCSTR type, WORD id);

// One control of a dialog template (places, sizes and fonts are not kept: nothing is drawn).
struct DialogItem {
  std::string windowClass; // "Button", "Edit", "Static", "ListBox", else "#" and its number
  std::string text;
  int id;
  DWORD style;
};

struct DialogTemplate {
  DWORD style;
  std::string caption;
  std::vector<DialogItem> items;
};

// Reads dialog resource `name` (a number made with MAKEINTRESOURCEA), in either template
// form (DIALOG or DIALOGEX). None when there is no such dialog or its bytes are damaged.
__attribute__((visibility("default"))) std::optional<DialogTemplate>
loadDialogTemplate(HINSTANCE module, LPCSTR name);

} // namespace morvex::winapi

#endif
