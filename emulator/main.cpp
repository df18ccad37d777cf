// morvex: the host emulator. Loads the extension through its entry points and plays event
// sheets with it, or lists its menus.
#include "emulator/big_stack.h"
#include "emulator/command_line.h"
#include "emulator/extension.h"
#include "emulator/game.h"
#include "emulator/menus.h"
#include "emulator/sheet_file.h"
#include "emulator/sheet_parser.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace morvex::emulator;

// Exit status for user errors: a sheet that cannot be read or parsed, a wrong command line, or an
// extension that fails to load (caught as LoadError in main).
constexpr int kBadInput = 2; // the sheet does not parse, or the command line is wrong

// Reads the sheet, loads the extension, parses the sheet against the extension's catalog, then
// plays it on a thread with a large stack. Returns the game's own status, kBadInput when the sheet
// cannot be read or parsed, or kStopped when the game throws or its thread cannot start.
int play(const CommandLine &line) {
  const std::optional<std::string> text = readSheetFile(line.sheet);
  if (!text) {
    std::cerr << line.sheet << ": error: cannot read the sheet\n";
    return kBadInput;
  }
  // The extension is loaded before parsing because extension lines are matched against its
  // catalog's templates; a load failure propagates out to main.
  std::unique_ptr<Extension> extension = Extension::load(locateExtension(line.library));
  Sheet sheet;
  try {
    sheet = parseSheet(*text, extension->catalog());
  } catch (const ParseError &error) {
    std::cerr << line.sheet << ':' << error.where.line << ':' << error.where.column
              << ": error: " << error.message << '\n';
    return kBadInput;
  }
  // Exceptions are caught inside the lambda so they are reported with the sheet's path and become
  // kStopped. An empty result means only that the thread could not start.
  const std::optional<int> status = runOnBigStack(kGameStackSize, [&] {
    try {
      Game game(*extension, sheet, line.sheet, line.play, std::cout, std::cerr);
      return game.play();
    } catch (const std::exception &failure) {
      std::cerr << line.sheet << ": error: the emulator failed: " << failure.what() << '\n';
      return kStopped;
    }
  });
  if (!status) {
    std::cerr << "morvex: error: cannot start the game's thread\n";
    return kStopped;
  }
  return *status;
}

int run(const CommandLine &line) {
  switch (line.command) {
  case CommandLine::Command::Play:
    return play(line);
  case CommandLine::Command::Menus:
    printMenus(*Extension::load(locateExtension(line.library)), std::cout);
    return 0;
  case CommandLine::Command::Help:
    break;
  }
  std::cout << kUsage;
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  // Unties the C++ streams from C stdio, so they buffer on their own.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const std::optional<CommandLine> line = parseCommandLine(arguments, error);
  if (!line) {
    std::cerr << "morvex: error: " << error << '\n' << kUsage;
    return kBadInput;
  }
  // The LoadError handler stands first so a failed extension load exits with kBadInput; every
  // other exception exits with kStopped.
  try {
    return run(*line);
  } catch (const LoadError &failure) {
    std::cerr << "morvex: error: " << failure.what() << '\n';
    return kBadInput;
  } catch (const std::exception &failure) {
    std::cerr << "morvex: error: " << failure.what() << '\n';
    return kStopped;
  }
}
