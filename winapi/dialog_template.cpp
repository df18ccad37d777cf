// Reading a dialog template: the dialog's style, place, caption and font, then each control
// on a 4-byte bound. The DIALOGEX form (version 1, signature 0xFFFF) adds help ids, a
// font weight and 32-bit control ids.
#include "winapi/byte_reader.h"
#include "winapi/resources.h"

namespace morvex::winapi {
namespace {

// The classes a template names by number. The module's templates never name one by text:
// such a class, like an unknown number, is one the stand-ins give no behaviour.
std::string className(const NameOrNumber &name) {
  switch (name.number) {
  case 0x80:
    return "Button";
  case 0x81:
    return "Edit";
  case 0x82:
    return "Static";
  case 0x83:
    return "ListBox";
  default:
    return "#" + std::to_string(name.number);
  }
}

DialogItem readItem(ByteReader &reader, bool extended) {
  reader.alignTo(4);
  DialogItem item{};
  if (extended) {
    reader.dword(); // help id
    reader.dword(); // extended style
    item.style = reader.dword();
  } else {
    item.style = reader.dword();
    reader.dword(); // extended style
  }
  reader.take(8); // place and size, which no stand-in shows
  item.id = extended ? static_cast<int>(reader.dword()) : static_cast<short>(reader.word());
  item.windowClass = className(reader.nameOrNumber());
  const NameOrNumber text = reader.nameOrNumber();
  item.text = text.isNumber ? std::string() : text.text;
  reader.take(reader.word()); // creation data
  return item;
}

} // namespace

std::optional<DialogTemplate> loadDialogTemplate(HINSTANCE module, LPCSTR name) try {
  if (!IS_INTRESOURCE(name)) {
    return std::nullopt;
  }
  ByteReader reader(
      findResource(module, RT_DIALOG, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name))));
  DialogTemplate dialog{};
  const bool extended = reader.word() == 1 && reader.word() == 0xFFFF;
  if (extended) {
    reader.dword(); // help id
    reader.dword(); // extended style
    dialog.style = reader.dword();
  } else {
    reader.moveTo(0);
    dialog.style = reader.dword();
    reader.dword(); // extended style
  }
  const WORD count = reader.word();
  reader.take(8);        // place and size
  reader.nameOrNumber(); // menu
  reader.nameOrNumber(); // window class
  dialog.caption = reader.text();
  if ((dialog.style & DS_SETFONT) != 0) { // the font, which no stand-in shows either
    reader.word();                        // point size
    if (extended) {
      reader.take(4); // weight, italic, character set
    }
    reader.text(); // face name
  }
  for (WORD i = 0; i < count && reader.ok(); ++i) {
    dialog.items.push_back(readItem(reader, extended));
  }
  if (!reader.ok()) {
    return std::nullopt;
  }
  return dialog;
} catch (...) {
  return std::nullopt;
}

} // namespace morvex::winapi
