// A 32-bit host's calls, made as the host makes them: every entry point, and every routine
// of the three routine tables, called with its argument words on the stack, must remove
// exactly those words (stdcall) and leave the stack pointer where it was.
#include "host/contract.h"
#include "tests/editor/edit_block.h"
#include "tests/host/export_table.h"
#include "tests/windows/loaded_module.h"
#include "tests/windows/measured_call.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace morvex::tests {
namespace {

using host::HostWord;

int gServiceCalls = 0;

std::uint32_t MORVEX_CALL compatibleHost() {
  ++gServiceCalls;
  return 0x0200'0000u | 228u;
}
HostWord MORVEX_CALL editorRequest(host::EditStructure *, HostWord, void *, HostWord, HostWord) {
  ++gServiceCalls;
  return 0;
}
// Every run-time service answers 0: no parameter values, no event lines.
HostWord MORVEX_CALL runService(host::ObjectHeader *, HostWord, HostWord) {
  ++gServiceCalls;
  return 0;
}

template <class Pointer>
HostWord word(Pointer *pointer) {
  return reinterpret_cast<HostWord>(pointer);
}

class CallingConvention : public LoadedModuleTest {
protected:
  void SetUp() override {
    LoadedModuleTest::SetUp();
    context.HostVersion = &compatibleHost;
    context.EditorRequest = &editorRequest;
    runHeader.GenerateEvent = &runService;
    runHeader.FetchFirstExpressionParam = &runService;
    runHeader.FetchNextExpressionParam = &runService;
    runHeader.FetchActionParam = &runService;
    runHeader.FetchActionParamFloat = &runService;
    gServiceCalls = 0;
  }

  // Calls `function` with `words` and expects the stack pointer back where it was.
  static HostWord call(const void *function, const std::vector<HostWord> &words,
                       const std::string &what) {
    const MeasuredCall measured = callMeasured(function, words);
    EXPECT_EQ(measured.stackDrift, 0) << what << " called with " << words.size() << " words";
    return measured.result;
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
  const HostWord ctx = word(&context);
  const HostWord block = word(&edit.edit());
  const HostWord buffer = word(text);
  const HostWord size = sizeof text - 1;
  const HostWord rectangle = word(&rect);

  // The host's argument words for each entry point. A null edit structure keeps
  // CreateObject and EditObject from opening the setup dialog; a null object block keeps
  // the run-time entry points to their checks (the routines' test below has an object).
  // clang-format off
  const std::map<std::string_view, std::vector<HostWord>> calls = {
      {"GetInfos", {0}}, {"LoadObject", {0, 0, 0, 0}}, {"UnloadObject", {0, 0, 0}},
      {"PutObject", {0, 0, 0, 0}}, {"RemoveObject", {0, 0, 0, 0}},
      {"DuplicateObject", {0, 0, 0}}, {"CreateObject", {ctx, 0, 0}}, {"GetHelpFileName", {}},
      {"EditObject", {ctx, 0, 0, 0}}, {"GetObjectRect", {ctx, rectangle, 0, block}},
      {"IsTransparent", {0, 0, 0, 0, 0}}, {"PrepareToWriteObject", {0, 0, 0}},
      {"UpdateFileNames", {0, 0, 0, 0}}, {"Initialize", {0, 0}}, {"Free", {0}},
      {"UsesFile", {0, 0}}, {"CreateFromFile", {0, 0, 0}},
      {"GetObjInfos", {ctx, block, buffer, buffer, buffer, buffer, buffer}},
      {"GetTextCaps", {0, 0}}, {"GetTextAlignment", {0, 0}}, {"SetTextAlignment", {0, 0, 0}},
      {"GetTextFont", {0, 0, 0, 0, 0}}, {"SetTextFont", {0, 0, 0, 0}}, {"GetTextClr", {0, 0}},
      {"SetTextClr", {0, 0, 0}}, {"GetDependencies", {}}, {"GetFilters", {0, 0, 0, 0}},
      {"CreateRunObject", {0, block, 0}}, {"DestroyRunObject", {0, 0}},
      {"HandleRunObject", {0}}, {"DisplayRunObject", {0}}, {"PauseRunObject", {0}},
      {"ContinueRunObject", {0}}, {"GetRunObjectInfos", {0, 0}},
      {"GetConditionMenu", {ctx, 0, 0}}, {"GetActionMenu", {ctx, 0, 0}},
      {"GetExpressionMenu", {ctx, 0, 0}}, {"GetConditionCodeFromMenu", {ctx, 26000}},
      {"GetActionCodeFromMenu", {ctx, 25000}}, {"GetExpressionCodeFromMenu", {ctx, 27000}},
      {"GetConditionString", {ctx, 0, buffer, size}}, {"GetActionString", {ctx, 0, buffer, size}},
      {"GetExpressionString", {ctx, 0, buffer, size}}, {"InitParameter", {ctx, 0, 0}},
      {"EditParameter", {ctx, 0, 0}}, {"GetParameterString", {ctx, 0, 0, 0, 0}},
      {"GetConditionTitle", {ctx, 0, 0, buffer, size}},
      {"GetActionTitle", {ctx, 0, 0, buffer, size}}, {"GetExpressionTitle", {ctx, 0, buffer, size}},
      {"GetConditionInfos", {ctx, 0}}, {"GetActionInfos", {ctx, 0}},
      {"GetExpressionInfos", {ctx, 0}}, {"UpdateEditStructure", {ctx, block}},
      {"GetRunObjectDataSize", {word(&runHeader), block}}, {"StartApp", {0, 0}},
      {"EndApp", {0, 0}}, {"StartFrame", {0, 0, 0}}, {"EndFrame", {0, 0, 0}},
      {"GetExpressionParam", {ctx, 3, 0, buffer, size}}, {"GetProperties", {ctx, block, 0}},
      {"ReleaseProperties", {0, 0, 0}}, {"GetPropValue", {0, 0, 0}},
      {"SetPropValue", {0, 0, 0, 0}}, {"IsPropEnabled", {0, 0, 0}}, {"GetPropCheck", {0, 0, 0}},
      {"SetPropCheck", {0, 0, 0, 0}}, {"GetPropCreateParam", {0, 0, 0}},
      {"ReleasePropCreateParam", {0, 0, 0, 0}}, {"EditProp", {0, 0, 0}},
      {"GetDebugTree", {0}}, {"GetDebugItem", {0, 0, 0}}, {"EditDebugItem", {0, 0}},
  };
  // clang-format on
  ASSERT_EQ(calls.size(), kExports.size());
  const std::set<std::string_view> menuGetters = {"GetConditionMenu", "GetActionMenu",
                                                  "GetExpressionMenu"};
  for (const Export &entry : kExports) {
    const auto found = calls.find(entry.name);
    ASSERT_NE(found, calls.end()) << "no arguments for " << entry.name;
    const HostWord result = callEntry(entry.name, found->second);
    if (menuGetters.count(entry.name)) {
      EXPECT_TRUE(DestroyMenu(reinterpret_cast<HMENU>(result))) << entry.name;
    }
  }
  EXPECT_GT(gServiceCalls, 0); // the host version, the property list's hand-over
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

  // Every parameter is 0, and every fetch answers 0: the routines refuse most of them, and
  // raise errors through the host as they do.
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
  EXPECT_GT(gServiceCalls, 0); // the routines called back into the host

  EXPECT_EQ(callEntry("DestroyRunObject", {word(object), 0}), 0);
}

} // namespace
} // namespace morvex::tests
