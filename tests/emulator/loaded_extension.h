// The built extension, for the tests that parse with its catalog or play games with it.
#ifndef MORVEX_TESTS_EMULATOR_LOADED_EXTENSION_H
#define MORVEX_TESTS_EMULATOR_LOADED_EXTENSION_H

#include "emulator/extension.h"

#include <memory>

namespace morvex::tests {

// A newly loaded extension, owned by the caller; each has its own routine tables.
inline std::unique_ptr<emulator::Extension> loadExtension() {
  return emulator::Extension::load(MORVEX_LIBRARY_PATH);
}

// The catalog of one extension loaded on first use; it lives until the program ends.
inline const emulator::Catalog &extensionCatalog() {
  static const std::unique_ptr<emulator::Extension> extension = loadExtension();
  return extension->catalog();
}

} // namespace morvex::tests

#endif
