// The library's entry points, and the library loaded as a host loads it: natively by name,
// on Windows by ordinal; and calls with the host's words (measured as 32-bit x86 code).
#ifndef MORVEX_TESTS_HOST_LOADED_LIBRARY_H
#define MORVEX_TESTS_HOST_LOADED_LIBRARY_H

#include "host/contract.h"
#include "tests/editor/setup_dialog_driver.h"

#include <windows.h>
#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvex::tests {

using host::HostWord;

// Every entry point the library exports: the ordinal the host knows it by, the argument
// words a host passes it in the calls the tests make, and its fixed answer to them, if any.
inline constexpr HostWord kAnyAnswer = INTPTR_MIN; // nothing fixed, or no answer at all

struct Export {
  int ordinal;
  std::string_view name;
  // A letter per argument word: 0 a zero, c the editor context, b an edit block, t a text
  // buffer, n its size, r a rectangle, h a run header, o an object block.
  std::string_view words;
  HostWord answer = kAnyAnswer;
};

// Without an edit block CreateObject and EditObject open no dialog and GetObjectRect writes
// nothing; without an object block the run-time entry points stop at their checks.
// clang-format off
inline constexpr std::array<Export, 72> kExports = {{
    {2, "GetInfos", "0", 0x300}, {6, "LoadObject", "0000", 0}, {7, "UnloadObject", "000"},
    {8, "PutObject", "0000"}, {9, "RemoveObject", "0000"}, {14, "CreateObject", "c00", -1},
    {16, "GetHelpFileName", ""}, {18, "EditObject", "c000", 0}, {19, "GetObjectRect", "cr00"},
    {21, "IsTransparent", "00000", 0}, {22, "PrepareToWriteObject", "000", 0},
    {23, "UpdateFileNames", "0000"}, {25, "Initialize", "00", 0}, {26, "Free", "0", 0},
    {30, "UsesFile", "00", 0}, {31, "CreateFromFile", "000"}, {32, "DuplicateObject", "000"},
    {36, "GetObjInfos", "cbttttt"}, {37, "GetTextCaps", "00", 0}, {38, "GetTextAlignment", "00", 0},
    {39, "SetTextAlignment", "000"}, {40, "GetTextFont", "00000", 1},
    {41, "SetTextFont", "0000", 1}, {42, "GetTextClr", "00", 0}, {43, "SetTextClr", "000"},
    {44, "GetDependencies", "", 0}, {45, "GetFilters", "0000", 0},
    {50, "CreateRunObject", "0b0", 1}, {51, "DestroyRunObject", "00", 0},
    {52, "HandleRunObject", "0", 1}, {53, "DisplayRunObject", "0", 0},
    {57, "PauseRunObject", "0", 0}, {58, "ContinueRunObject", "0", 0},
    {59, "GetRunObjectInfos", "00", 0}, {60, "GetConditionMenu", "c00"},
    {61, "GetActionMenu", "c00"}, {62, "GetExpressionMenu", "c00"},
    {63, "GetConditionCodeFromMenu", "c0", -1}, {64, "GetActionCodeFromMenu", "c0", -1},
    {65, "GetExpressionCodeFromMenu", "c0", -1}, {66, "GetConditionString", "c0tn"},
    {67, "GetActionString", "c0tn"}, {68, "GetExpressionString", "c0tn"},
    {69, "InitParameter", "c00"}, {70, "EditParameter", "c00"}, {71, "GetParameterString", "c0000"},
    {72, "GetConditionTitle", "c00tn"}, {73, "GetActionTitle", "c00tn"},
    {74, "GetExpressionTitle", "c0tn"}, {75, "GetConditionInfos", "c0"},
    {76, "GetActionInfos", "c0"}, {77, "GetExpressionInfos", "c0"},
    {78, "UpdateEditStructure", "cb", 0}, {80, "GetRunObjectDataSize", "hb"},
    {85, "StartApp", "00"}, {86, "EndApp", "00"}, {87, "StartFrame", "000"},
    {88, "EndFrame", "000"}, {89, "GetExpressionParam", "c00tn"}, {100, "GetProperties", "cb0", 1},
    {101, "ReleaseProperties", "000"}, {102, "GetPropValue", "000", 0},
    {103, "SetPropValue", "0000"}, {104, "IsPropEnabled", "000", 1},
    {105, "GetPropCheck", "000", 0}, {106, "SetPropCheck", "0000"},
    {107, "GetPropCreateParam", "000", 0}, {108, "ReleasePropCreateParam", "0000"},
    {109, "EditProp", "000", 0}, {110, "GetDebugTree", "0"}, {111, "GetDebugItem", "000"},
    {112, "EditDebugItem", "00"},
}};
// clang-format on

#if defined(_WIN32)
// The DLL that CTest names in `variable`, on Wine's drive Z:; empty when it is not set.
inline std::string dllFromEnvironment(const char *variable) {
  const char *value = std::getenv(variable);
  return value != nullptr ? value : "";
}
#endif

#if defined(_WIN32) && INTPTR_MAX == INT32_MAX
// Calls `function` with `words` as a 32-bit host does, pushed on the stack, and expects the
// stack pointer back where it was: the callee removed exactly its words (stdcall).
HostWord callWithWords(const void *function, const std::vector<HostWord> &words);
#else
template <std::size_t>
using Word = HostWord;

// Calls `function` with `words` (at most 7) as a host does.
template <std::size_t N = 0>
HostWord callWithWords(const void *function, const std::vector<HostWord> &words) {
  if constexpr (N < 7) {
    if (words.size() > N) {
      return callWithWords<N + 1>(function, words);
    }
  }
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    HostWord(MORVEX_CALL * typed)(Word<I>...) = nullptr;
    std::memcpy(&typed, &function, sizeof typed);
    return typed(words[I]...);
  }
  (std::make_index_sequence<N>());
}
#endif

// The library, loaded once and kept, as the host keeps it; and what a compatible host hands it.
class LoadedLibraryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
#if defined(_WIN32)
    library = LoadLibraryA(dllFromEnvironment("MORVEX_DLL").c_str());
#else
    library = dlopen(MORVEX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
#endif
  }
  void SetUp() override {
    ASSERT_NE(library, nullptr) << "the library did not load (run the tests through CTest)";
    context = scriptedContext(); // a compatible host
    context.mainWindow = window.handle();
    context.EditorRequest = &recordRequest;
    requests.clear();
  }

  // The entry point `name` as the host finds it (on Windows by its ordinal), valid while
  // the library stays loaded.
  template <class Function = void *>
  static Function entry(std::string_view name) {
#if defined(_WIN32)
    const auto *found = std::find_if(kExports.begin(), kExports.end(),
                                     [&](const Export &e) { return e.name == name; });
    void *symbol = found == kExports.end()
                       ? nullptr
                       : reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library),
                                                                 MAKEINTRESOURCEA(found->ordinal)));
#else
    void *symbol = dlsym(library, std::string(name).c_str());
#endif
    EXPECT_NE(symbol, nullptr) << name;
    Function function = nullptr;
    std::memcpy(&function, &symbol, sizeof function);
    return function;
  }

  // The words `letters` stand for (as in Export), with `edit` and `object` as the blocks;
  // its pointers are valid while this fixture and those blocks live.
  std::vector<HostWord> hostWords(std::string_view letters, host::EditStructure *edit,
                                  host::ObjectHeader *object = nullptr) {
    const auto word = [](const void *pointer) { return reinterpret_cast<HostWord>(pointer); };
    const HostWord words[] = {0,           word(&context),   word(edit),  word(text),
                              sizeof text, word(&runHeader), word(&rect), word(object)};
    std::vector<HostWord> result;
    for (const char letter : letters) {
      result.push_back(words[std::string_view("0cbtnhro").find(letter)]);
    }
    return result;
  }

  // The EditorRequest service: records each request's words, the list's by its first word.
  static HostWord MORVEX_CALL recordRequest(host::EditStructure *edit, HostWord request, void *list,
                                            HostWord a, HostWord b) {
    requests.push_back(
        {reinterpret_cast<HostWord>(edit), request, *static_cast<HostWord *>(list), a, b});
    return 0;
  }

  // The loaded library: loaded by the first test, never unloaded.
  static inline void *library = nullptr;
  static inline std::vector<std::vector<HostWord>> requests;
  HostWindow window;
  host::EditorContext context{};
  host::RunHeader runHeader{};
  char text[1024] = {};
  host::Rect rect{};
};

} // namespace morvex::tests

#endif
