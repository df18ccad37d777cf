// A test suite's fixture that loads the build's DLL (in the 32-bit build, the shipping DLL
// itself) once for the suite, as a host loads it, with a host window for its dialogs.
#ifndef MORVEX_TESTS_WINDOWS_LOADED_MODULE_H
#define MORVEX_TESTS_WINDOWS_LOADED_MODULE_H

#include "host/contract.h"
#include "tests/windows/host_window.h"
#include "tests/windows/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace morvex::tests {

class LoadedModuleTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { module = LoadLibraryA(fileFromEnvironment("MORVEX_DLL").c_str()); }
  static void TearDownTestSuite() {
    if (module != nullptr) {
      FreeLibrary(module);
      module = nullptr;
    }
  }
  void SetUp() override {
    ASSERT_NE(module, nullptr) << "LoadLibraryA failed: " << GetLastError();
    context.mainWindow = window.handle();
  }

  // The loaded DLL: owned by the suite, valid from its first test to its last.
  static inline HMODULE module = nullptr;
  HostWindow window;
  host::EditorContext context{};
};

} // namespace morvex::tests

#endif
