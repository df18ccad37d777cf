// A 32-bit host's calls, made as the host makes them: every entry point, and every routine
// of the three routine tables, called with its argument words pushed on the stack, must
// remove exactly those words (stdcall) and leave the stack pointer where it was.
#include "host/contract.h"
#include "tests/editor/edit_block.h"
#include "tests/host/export_table.h"
#include "tests/windows/dll_under_test.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

static_assert(sizeof(void *) == 4, "the measured call is 32-bit x86 code");

namespace morvex::tests {
namespace {

using host::HostWord;

// (function, words, count, result): calls `function` with the `count` words at `words`
// pushed last first (the stack 16-byte aligned at the call), puts its result in `*result`. Answers
// the bytes by which the stack pointer ended away from where it was: 0 when the callee removed
// exactly its arguments (stdcall), minus their size when it removed none (cdecl). In assembly, so
// that no compiler puts the stack pointer back after the call on the callee's behalf.
__attribute__((naked, noinline)) std::int32_t callMeasured(const void *, const HostWord *,
                                                           std::size_t, HostWord *) {
  __asm__(R"(
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi      # the words
    movl 16(%ebp), %ecx      # how many
    leal (,%ecx,4), %edx
    subl %edx, %esp
    andl $-16, %esp
    addl %edx, %esp
    movl %esp, %ebx          # where the stack pointer belongs after the call
1:  testl %ecx, %ecx
    jz 2f
    pushl -4(%esi,%ecx,4)    # the last word first
    decl %ecx
    jmp 1b
2:  call *8(%ebp)
    movl 20(%ebp), %ecx
    movl %eax, (%ecx)        # the callee's result
    movl %esp, %eax
    subl %ebx, %eax          # the drift
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
}

// Every service answers 0: no parameter values, no event lines.
HostWord MORVEX_CALL runService(host::ObjectHeader *, HostWord, HostWord) {
  ++LoadedDllTest::serviceCalls;
  return 0;
}
HostWord MORVEX_CALL editorRequest(host::EditStructure *, HostWord, void *, HostWord, HostWord) {
  ++LoadedDllTest::serviceCalls;
  return 0;
}

template <class Pointer>
HostWord word(Pointer *pointer) {
  return reinterpret_cast<HostWord>(pointer);
}

class CallingConvention : public LoadedDllTest {
protected:
  void SetUp() override {
    LoadedDllTest::SetUp();
    context.EditorRequest = &editorRequest;
    runHeader.GenerateEvent = runHeader.FetchFirstExpressionParam =
        runHeader.FetchNextExpressionParam = runHeader.FetchActionParam =
            runHeader.FetchActionParamFloat = &runService;
    serviceCalls = 0;
  }

  // Calls `function` with `words` and expects the stack pointer back where it was.
  static HostWord call(const void *function, const std::vector<HostWord> &words,
                       const std::string &what) {
    HostWord result = 0;
    EXPECT_EQ(callMeasured(function, words.data(), words.size(), &result), 0) << what;
    return result;
  }
  static HostWord callEntry(std::string_view name, const std::vector<HostWord> &words) {
    const auto function = reinterpret_cast<const void *>(GetProcAddress(module, name.data()));
    EXPECT_NE(function, nullptr) << name;
    return function ? call(function, words, std::string(name)) : 0;
  }

  host::RunHeader runHeader{};
};

TEST_F(CallingConvention, EveryEntryPointRemovesExactlyItsArguments) {
  EditBlock edit = EditBlock::holding({"walk"}, {"hp"});
  char text[1025] = {};
  host::Rect rect{};
  // The host's argument words of each entry point, a letter each: 0 a zero, c the editor
  // context, b an edit block, t a text buffer, n its size, r a rectangle, h a run header.
  // Without an edit block CreateObject and EditObject open no dialog; without an object
  // block the run-time entry points stop at their checks (the next test has an object).
  // clang-format off
  const std::map<char, HostWord> words = {{'0', 0}, {'c', word(&context)},
      {'b', word(&edit.edit())}, {'t', word(text)}, {'n', sizeof text - 1}, {'r', word(&rect)},
      {'h', word(&runHeader)}};
  const std::map<std::string_view, std::string_view> calls = {
      {"GetInfos", "0"}, {"LoadObject", "0000"}, {"UnloadObject", "000"}, {"PutObject", "0000"},
      {"RemoveObject", "0000"}, {"DuplicateObject", "000"}, {"CreateObject", "c00"},
      {"GetHelpFileName", ""}, {"EditObject", "c000"}, {"GetObjectRect", "cr0b"},
      {"IsTransparent", "00000"}, {"PrepareToWriteObject", "000"}, {"UpdateFileNames", "0000"},
      {"Initialize", "00"}, {"Free", "0"}, {"UsesFile", "00"}, {"CreateFromFile", "000"},
      {"GetObjInfos", "cbttttt"}, {"GetTextCaps", "00"}, {"GetTextAlignment", "00"},
      {"SetTextAlignment", "000"}, {"GetTextFont", "00000"}, {"SetTextFont", "0000"},
      {"GetTextClr", "00"}, {"SetTextClr", "000"}, {"GetDependencies", ""},
      {"GetFilters", "0000"}, {"CreateRunObject", "0b0"}, {"DestroyRunObject", "00"},
      {"HandleRunObject", "0"}, {"DisplayRunObject", "0"}, {"PauseRunObject", "0"},
      {"ContinueRunObject", "0"}, {"GetRunObjectInfos", "00"}, {"GetConditionMenu", "c00"},
      {"GetActionMenu", "c00"}, {"GetExpressionMenu", "c00"}, {"GetConditionCodeFromMenu", "c0"},
      {"GetActionCodeFromMenu", "c0"}, {"GetExpressionCodeFromMenu", "c0"},
      {"GetConditionString", "c0tn"}, {"GetActionString", "c0tn"},
      {"GetExpressionString", "c0tn"}, {"InitParameter", "c00"}, {"EditParameter", "c00"},
      {"GetParameterString", "c0000"}, {"GetConditionTitle", "c00tn"},
      {"GetActionTitle", "c00tn"}, {"GetExpressionTitle", "c0tn"}, {"GetConditionInfos", "c0"},
      {"GetActionInfos", "c0"}, {"GetExpressionInfos", "c0"}, {"UpdateEditStructure", "cb"},
      {"GetRunObjectDataSize", "hb"}, {"StartApp", "00"}, {"EndApp", "00"},
      {"StartFrame", "000"}, {"EndFrame", "000"}, {"GetExpressionParam", "c00tn"},
      {"GetProperties", "cb0"}, {"ReleaseProperties", "000"}, {"GetPropValue", "000"},
      {"SetPropValue", "0000"}, {"IsPropEnabled", "000"}, {"GetPropCheck", "000"},
      {"SetPropCheck", "0000"}, {"GetPropCreateParam", "000"}, {"ReleasePropCreateParam", "0000"},
      {"EditProp", "000"}, {"GetDebugTree", "0"}, {"GetDebugItem", "000"}, {"EditDebugItem", "00"},
  };
  // clang-format on
  ASSERT_EQ(calls.size(), kExports.size());
  for (const Export &entry : kExports) {
    std::vector<HostWord> arguments;
    for (const char letter : calls.at(entry.name)) {
      arguments.push_back(words.at(letter));
    }
    const HostWord result = callEntry(entry.name, arguments);
    if (entry.name.ends_with("Menu") && !entry.name.ends_with("FromMenu")) {
      EXPECT_TRUE(DestroyMenu(reinterpret_cast<HMENU>(result))) << entry.name;
    }
  }
  EXPECT_GT(serviceCalls, 0); // the host version, the property list's hand-over
}

TEST_F(CallingConvention, EveryRoutineRemovesExactlyItsArguments) {
  host::RunObjectInfos infos{};
  ASSERT_EQ(callEntry("GetRunObjectInfos", {0, word(&infos)}), 1);
  EditBlock edit = EditBlock::holding({"walk"}, {"hp"});
  const auto size = static_cast<std::size_t>(
      callEntry("GetRunObjectDataSize", {word(&runHeader), word(&edit.edit())}));
  std::vector<std::max_align_t> storage(size / sizeof(std::max_align_t) + 1); // zeroed
  auto *object = reinterpret_cast<host::ObjectHeader *>(storage.data());
  object->runHeader = &runHeader;
  ASSERT_EQ(callEntry("CreateRunObject", {word(object), word(&edit.edit()), 0}), 0);

  // Every parameter and fetch is 0: the routines refuse most, raising errors through the host.
  const auto callTable = [&](const auto *table, std::uint16_t count, std::size_t words,
                             const char *kind) {
    for (std::uint16_t code = 0; code < count; ++code) {
      ASSERT_NE(table[code], nullptr) << kind << " " << code;
      std::vector<HostWord> arguments(words, 0);
      arguments[0] = word(object);
      call(reinterpret_cast<const void *>(table[code]), arguments,
           kind + std::string(" ") + std::to_string(code));
    }
    EXPECT_EQ(table[count], nullptr) << kind;
  };
  callTable(infos.conditions, infos.conditionCount, 3, "condition");
  callTable(infos.actions, infos.actionCount, 3, "action");
  callTable(infos.expressions, infos.expressionCount, 2, "expression");
  EXPECT_GT(serviceCalls, 0); // the routines called back into the host

  EXPECT_EQ(callEntry("DestroyRunObject", {word(object), 0}), 0);
}

} // namespace
} // namespace morvex::tests
