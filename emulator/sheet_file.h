// Reading an event sheet's file.
#ifndef MORVEX_EMULATOR_SHEET_FILE_H
#define MORVEX_EMULATOR_SHEET_FILE_H

#include <optional>
#include <string>

namespace morvex::emulator {

// The text of the sheet at `path`; nothing when it cannot be read: missing, unreadable, a
// directory, or not text (it holds a zero byte).
std::optional<std::string> readSheetFile(const std::string &path);

} // namespace morvex::emulator

#endif
