// Reading a sheet's file: only a readable text file gives a text.
#include "emulator/sheet_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace morvex::tests {
namespace {

TEST(SheetFile, OnlyATextFileIsRead) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "morvex_sheets";
  // Clearing the folder first means files left by an earlier run cannot change the outcomes.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "folder.events");
  // The length 11 keeps the NUL byte, which building the string from the bare literal would cut
  // off.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"game.events", "object A\r\n* Always\n"},
      {"empty.events", ""},
      {"binary.events", std::string("object A\n\0\n", 11)},
  };
  for (const auto &[name, bytes] : cases) {
    // Binary mode writes the CR LF pair unchanged, so the text read back must keep the carriage
    // return.
    std::ofstream(folder / name, std::ios::binary) << *bytes;
  }
  EXPECT_EQ(emulator::readSheetFile((folder / "game.events").string()), *cases[0].second);
  EXPECT_EQ(emulator::readSheetFile((folder / "empty.events").string()), "");
  // A file holding a NUL byte, a directory with a sheet's name, and an absent file all give no
  // text.
  for (const char *unreadable : {"binary.events", "folder.events", "missing.events"}) {
    EXPECT_EQ(emulator::readSheetFile((folder / unreadable).string()), std::nullopt) << unreadable;
  }
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace morvex::tests
