// Parses arbitrary sheets and plays the ones that parse with the built extension, loaded
// as the emulator loads it, within small limits of nesting and steps.
#include "emulator/extension.h"
#include "emulator/game.h"
#include "emulator/sheet_parser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

namespace {

using namespace morvex::emulator;

// The extension, loaded once for the whole run.
Extension &extension() {
  static const std::unique_ptr<Extension> loaded = Extension::load(MORVEX_LIBRARY_PATH);
  return *loaded;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  extension(); // before fuzzing starts, so that the library's coverage counts from the first input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  Sheet sheet;
  try {
    sheet = parseSheet(text, extension().catalog());
  } catch (const ParseError &) {
    return 0;
  }
  PlayOptions options;
  options.frames = 3;
  options.maxDepth = 24;
  options.maxSteps = 3'000;
  options.maxRaisesAfterHalt = 1'000;
  std::ostream discarded(nullptr);
  Game game(extension(), sheet, "fuzz.events", options, discarded, discarded);
  game.play();
  return 0;
}
