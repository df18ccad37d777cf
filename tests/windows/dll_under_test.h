// The DLLs the checks open, named by the environment CTest gives the program, and a suite
// fixture that loads the build's DLL (in the 32-bit build, the shipping DLL itself) as a
// host loads it, with a host window for its dialogs.
#ifndef MORVEX_TESTS_WINDOWS_DLL_UNDER_TEST_H
#define MORVEX_TESTS_WINDOWS_DLL_UNDER_TEST_H

#include "host/contract.h"
#include "tests/editor/host_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace morvex::tests {

// The path in `variable`, in Windows form (a Unix path "/x/y" becomes "Z:\x\y", the drive
// on which Wine shows the Unix root); empty, and the test failed, when it is not set.
inline std::string fileFromEnvironment(const char *variable) {
  const char *value = std::getenv(variable);
  if (value == nullptr || *value == '\0') {
    ADD_FAILURE() << variable << " is not set: run this program through CTest";
    return {};
  }
  std::string path = *value == '/' ? std::string("Z:") + value : value;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class LoadedDllTest : public ::testing::Test {
public:
  static inline int serviceCalls = 0; // calls the DLL made back into the test's host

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
    context.HostVersion = &compatibleHost;
  }

  static std::uint32_t MORVEX_CALL compatibleHost() {
    ++serviceCalls;
    return 0x0200'0000u | 228u;
  }

  // The loaded DLL: owned by the suite, valid from its first test to its last.
  static inline HMODULE module = nullptr;
  HostWindow window;
  host::EditorContext context{};
};

} // namespace morvex::tests

#endif
