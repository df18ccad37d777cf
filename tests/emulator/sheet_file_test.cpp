// Reading a sheet's file: only a readable text file gives a text.
#include "emulator/sheet_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace morvex::tests {
namespace {

namespace fs = std::filesystem;

TEST(SheetFile, OnlyATextFileIsRead) {
  const fs::path folder = fs::temp_directory_path() / "morvex_sheet_file_test";
  fs::remove_all(folder);
  fs::create_directories(folder / "folder.events");
  const auto write = [&](const char *name, const std::string &bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  };
  const struct {
    std::string path;
    std::optional<std::string> text;
  } cases[] = {
      {write("game.events", "object A\r\n* Always\n"), "object A\r\n* Always\n"},
      {write("empty.events", ""), ""},
      {write("binary.events", std::string("object A\n\0\n", 11)), std::nullopt},
      {(folder / "folder.events").string(), std::nullopt},
      {(folder / "missing.events").string(), std::nullopt},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(emulator::readSheetFile(c.path), c.text) << c.path;
  }
  fs::remove_all(folder);
}

} // namespace
} // namespace morvex::tests
