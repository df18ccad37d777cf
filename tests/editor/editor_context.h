// What the editor side's tests run in: an editor context whose HostVersion service answers
// scripted words, and the module's resources pointed at.
#ifndef MORVEX_TESTS_EDITOR_EDITOR_CONTEXT_H
#define MORVEX_TESTS_EDITOR_EDITOR_CONTEXT_H

#include "editor/module.h"
#include "host/contract.h"

#if !defined(_WIN32)
#include "editor/embedded_resources.h"
#endif

#include <cstdint>
#include <vector>

namespace morvex::tests {

inline constexpr std::uint32_t kGoodHostWord = 0x0200'0000u | 228u; // version 0x0200, build 228

// The words HostVersion answers, one per call; the last one repeats.
struct HostVersionScript {
  static inline std::vector<std::uint32_t> words{kGoodHostWord};
  static inline int calls = 0;

  static std::uint32_t MORVEX_CALL answer() {
    const auto index = static_cast<std::size_t>(calls++);
    return index < words.size() ? words[index] : words.back();
  }
};

// A context whose HostVersion answers `words` from now on.
inline host::EditorContext scriptedContext(std::vector<std::uint32_t> words = {kGoodHostWord}) {
  HostVersionScript::words = std::move(words);
  HostVersionScript::calls = 0;
  host::EditorContext context{};
  context.HostVersion = &HostVersionScript::answer;
  return context;
}

// Points the editor's resource loads at the library's resources: compiled into the test
// program on Windows, carried by morvex_editor on Linux.
inline void useModuleResources() {
#if defined(_WIN32)
  editor::setModuleHandle(GetModuleHandleA(nullptr));
#else
  editor::setModuleHandle(editor::embeddedResources());
#endif
}

} // namespace morvex::tests

#endif
