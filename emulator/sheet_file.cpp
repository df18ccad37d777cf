// Reading an event sheet's file, refusing what is not a text file.
#include "emulator/sheet_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace morvex::emulator {

std::optional<std::string> readSheetFile(const std::string &path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::string text(std::istreambuf_iterator<char>(file), {});
  if (file.bad() || text.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return text;
}

} // namespace morvex::emulator
