// The library as a host loads and drives it: its export list, the information it gives,
// the compatibility test at the boundary, the edit-time entry points, the entry points with
// fixed answers, and running out of memory inside an entry point. (The sheets and the
// emulator's menus drive the run-time and menu entry points.)
#include "host/contract.h"
#include "tests/host/export_table.h"
#include "tests/support/failing_allocator.h"

#include <dlfcn.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace morvex::tests {
namespace {

using host::HostWord;

std::uint32_t MORVEX_CALL goodHost() {
  return 0x0200'0000u | 228u;
}
std::uint32_t MORVEX_CALL oldHost() {
  return 0x0100'0000u | 228u;
}

// What the host's EditorRequest service was last asked: count, block, request, list, a, b.
struct EditorRequestCall {
  int calls = 0;
  host::EditStructure *edit = nullptr;
  HostWord request = 0;
  void *list = nullptr;
  HostWord a = 0, b = 0;
} lastRequest;

HostWord MORVEX_CALL recordRequest(host::EditStructure *edit, HostWord request, void *list,
                                   HostWord a, HostWord b) {
  lastRequest = {lastRequest.calls + 1, edit, request, list, a, b};
  return 0;
}

// An edit structure as a game file stores it: functions alpha and beta, member hp, checked.
std::vector<unsigned char> storedEditStructure() {
  std::vector<unsigned char> bytes(host::kMaxEditStructureSize, 0);
  auto *edit = reinterpret_cast<host::EditStructure *>(bytes.data());
  edit->size = static_cast<std::uint32_t>(host::editStructureSize(2, 1));
  edit->version = 2;
  edit->width = edit->height = 32;
  edit->verifyFunctionNames = 1;
  edit->functionCount = 2;
  edit->memberCount = 1;
  std::strcpy(reinterpret_cast<char *>(bytes.data()) + 40, "alpha");
  std::strcpy(reinterpret_cast<char *>(bytes.data()) + 66, "beta");
  std::strcpy(reinterpret_cast<char *>(bytes.data()) + 92, "hp");
  return bytes;
}

// What `work` answers, with only the allocations it makes itself counted.
template <class Work>
auto counted(Work work) {
  const CountedScope extension(true);
  return work();
}

class LoadedExtension : public ::testing::Test {
protected:
  static void SetUpTestSuite() { library = dlopen(MORVEX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL); }
  static void TearDownTestSuite() { dlclose(library); }
  void SetUp() override {
    ASSERT_NE(library, nullptr) << dlerror();
    context.HostVersion = &goodHost;
    context.EditorRequest = &recordRequest;
  }

  // The entry point `name`, valid while the library stays loaded.
  template <class Function>
  Function entry(const char *name) {
    void *symbol = dlsym(library, name);
    EXPECT_NE(symbol, nullptr) << name;
    Function function = nullptr;
    std::memcpy(&function, &symbol, sizeof function);
    return function;
  }

  static void *library;
  host::EditorContext context{};
};
void *LoadedExtension::library = nullptr;

// The dynamic symbol table defines the entry points and nothing else.
TEST_F(LoadedExtension, ExportsExactlyTheEntryPoints) {
  const std::string command =
      std::string(MORVEX_NM) + " -D --defined-only --format=posix '" MORVEX_LIBRARY_PATH "'";
  std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
  std::set<std::string> defined, expected;
  char line[512];
  while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    defined.insert(std::string(line).substr(0, std::string(line).find(' ')));
  }
  for (const Export &e : kExports) {
    expected.emplace(e.name);
  }
  EXPECT_EQ(defined, expected);
}

TEST_F(LoadedExtension, GivesItsInformation) {
  const auto getInfos = entry<host::GetInfosFn>("GetInfos");
  const std::pair<HostWord, HostWord> infos[] = {{0, 0x300}, {2, 0x100}, {6, 2}, {7, 219}, {1, 0},
                                                 {3, 0},     {5, 0},     {8, 0}, {-1, 0}};
  for (const auto &[code, answer] : infos) {
    EXPECT_EQ(getInfos(code), answer) << code;
  }
  EXPECT_STREQ(entry<host::GetHelpFileNameFn>("GetHelpFileName")(), "Help\\Morvex.html");

  // Routine records as the host reads them, in its own numbers: code, flags, count, then
  // the types (45 a string expression, 22 a number; for expressions 1 an integer, 3 a
  // string, and the result type 0 integer, 1 string, 2 float in the flags).
  const auto record = [&](const char *name, std::uint16_t code, std::size_t words) {
    const std::uint16_t *at = entry<host::GetInfosRecordFn>(name)(&context, code);
    std::vector<std::uint16_t> read(words);
    std::memcpy(read.data(), at, words * sizeof(std::uint16_t));
    return read;
  };
  using Words = std::vector<std::uint16_t>;
  EXPECT_EQ(record("GetActionInfos", 0, 8), (Words{0, 0, 5, 45, 45, 45, 22, 22}));
  EXPECT_EQ(record("GetConditionInfos", 0, 4), (Words{0, 0, 1, 45}));
  EXPECT_EQ(record("GetExpressionInfos", 0, 4), (Words{0, 0, 1, 1}));
  EXPECT_EQ(record("GetExpressionInfos", 12, 4), (Words{12, 0, 1, 3}));
  EXPECT_EQ(record("GetExpressionInfos", 13, 4), (Words{13, 2, 1, 3}));

  // Each buffer exactly as large as the host's, so the sanitizer sees any overrun.
  std::vector<std::unique_ptr<char[]>> texts;
  for (const std::size_t size : {255, 255, 255, 1024, 255}) {
    texts.push_back(std::make_unique<char[]>(size));
  }
  entry<host::GetObjInfosFn>("GetObjInfos")(&context, nullptr, texts[0].get(), texts[1].get(),
                                            texts[2].get(), texts[3].get(), texts[4].get());
  EXPECT_STREQ(texts[0].get(), "Morvex Object");
  EXPECT_STREQ(texts[3].get(), "Create your own objects within Zeltra.");
  for (const int author : {1, 2, 4}) {
    EXPECT_GT(std::strlen(texts[static_cast<std::size_t>(author)].get()), 0u) << author;
  }

  const auto getRunObjectInfos = entry<host::GetRunObjectInfosFn>("GetRunObjectInfos");
  host::RunObjectInfos run;
  std::memset(&run, 0xAB, sizeof run);
  EXPECT_EQ(getRunObjectInfos(nullptr, &run), 1);
  EXPECT_EQ(std::vector<int>({run.conditionCount, run.actionCount, run.expressionCount,
                              run.editStructureSize, static_cast<int>(run.options), run.priority,
                              run.reserved25, run.reserved26,
                              static_cast<int>(run.editStructureVersion)}),
            std::vector<int>({4, 28, 25, 68, 0, 100, 0xAB, 0, 2})); // reserved25 not written
  EXPECT_EQ(std::string(run.identifier, 4), "3QNZ");
  EXPECT_EQ(run.conditions[4], nullptr);
  EXPECT_EQ(run.actions[28], nullptr);
  EXPECT_EQ(run.expressions[25], nullptr);
  EXPECT_EQ(getRunObjectInfos(nullptr, nullptr), 0);
  const HostWord size =
      entry<host::GetRunObjectDataSizeFn>("GetRunObjectDataSize")(nullptr, nullptr);
  EXPECT_GE(size, static_cast<HostWord>(sizeof(host::ObjectHeader)));
  EXPECT_LE(size, 0xFFFF);
  EXPECT_NE(entry<host::CreateRunObjectFn>("CreateRunObject")(nullptr, nullptr, 0), 0);
  EXPECT_EQ(entry<host::GetDebugTreeFn>("GetDebugTree")(nullptr)[0], 0xFFFF);
}

// A host that fails the compatibility test gets no menu, no display string and no
// properties; a host that passes it gets new menus it destroys, and the property list
// through its EditorRequest service.
TEST_F(LoadedExtension, AnswersOnlyACompatibleHost) {
  host::EditorContext old{}, withoutService{};
  old.HostVersion = &oldHost;
  for (const char *name : {"GetConditionMenu", "GetActionMenu", "GetExpressionMenu"}) {
    const auto getMenu = entry<host::GetMenuFn>(name);
    auto menu = static_cast<HMENU>(getMenu(&context, 0, 0));
    EXPECT_GT(GetMenuItemCount(menu), 0) << name;
    EXPECT_TRUE(DestroyMenu(menu)) << name;
    EXPECT_EQ(getMenu(&old, 0, 0), nullptr) << name;
    EXPECT_EQ(getMenu(nullptr, 0, 0), nullptr) << name;
  }
  for (const char *name : {"GetConditionString", "GetActionString", "GetExpressionString"}) {
    char text[256] = "kept";
    entry<host::GetStringFn>(name)(&old, 0, text, sizeof text);
    EXPECT_STREQ(text, "kept") << name;
  }
  const auto getProperties = entry<host::GetPropertiesFn>("GetProperties");
  std::vector<unsigned char> edit = storedEditStructure();
  auto *stored = reinterpret_cast<host::EditStructure *>(edit.data());
  lastRequest = {};
  EXPECT_EQ(getProperties(&context, stored, 0), 1);
  EXPECT_EQ(
      std::vector<HostWord>({lastRequest.calls, lastRequest.request, lastRequest.a, lastRequest.b}),
      std::vector<HostWord>({1, 1, 1, 1}));
  EXPECT_EQ(lastRequest.edit, stored);
  ASSERT_NE(lastRequest.list, nullptr);
  EXPECT_EQ(*static_cast<HostWord *>(lastRequest.list), 0); // only the end marker
  EXPECT_EQ(getProperties(&withoutService, stored, 0), 0);
  EXPECT_EQ(getProperties(nullptr, stored, 0), 0);
  EXPECT_EQ(lastRequest.calls, 1);
}

TEST_F(LoadedExtension, EditTimeObjectEntryPoints) {
  std::vector<unsigned char> bytes(host::kMaxEditStructureSize, 0);
  auto *edit = reinterpret_cast<host::EditStructure *>(bytes.data());
  edit->size = 68;
  edit->version = 2;
  edit->width = 7;
  edit->functionCount = 3;
  // Nobody answers the setup dialog here: it is closed with OK as it opened.
  EXPECT_EQ(entry<host::CreateObjectFn>("CreateObject")(&context, 0, edit), 0);
  EXPECT_EQ(std::vector<int>({edit->width, edit->height, edit->functionCount}),
            std::vector<int>({32, 32, 0}));
  EXPECT_EQ(entry<host::EditObjectFn>("EditObject")(&context, 0, 0, edit), 1);
  EXPECT_EQ(entry<host::CreateObjectFn>("CreateObject")(&context, 0, nullptr), -1);
  EXPECT_EQ(entry<host::EditObjectFn>("EditObject")(&context, 0, 0, nullptr), 0);
  host::Rect rect{10, 20, 0, 0};
  entry<host::GetObjectRectFn>("GetObjectRect")(&context, &rect, 0, edit);
  EXPECT_EQ(rect.right, 42);
  EXPECT_EQ(rect.bottom, 52);

  const auto update = entry<host::UpdateEditStructureFn>("UpdateEditStructure");
  EXPECT_EQ(update(&context, edit), nullptr); // already version 2
  std::vector<unsigned char> old = storedEditStructure();
  reinterpret_cast<host::EditStructure *>(old.data())->version = 1;
  auto *converted = static_cast<host::EditStructure *>(
      update(&context, reinterpret_cast<host::EditStructure *>(old.data())));
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->version, 2u);
  EXPECT_EQ(converted->size, host::editStructureSize(2, 1));
  EXPECT_STREQ(converted->names + 26 * 2, "hp");
  GlobalFree(converted); // the host's now, from the global heap
}

template <std::size_t>
using Word = HostWord;

// Calls `symbol` as an entry point of `sizeof...(I)` word arguments, all 0, answering `R`.
template <class R, std::size_t... I>
R callWithZeros(void *symbol, std::index_sequence<I...>) {
  R(MORVEX_CALL * function)(Word<I>...) = nullptr;
  std::memcpy(&function, &symbol, sizeof function);
  return function(Word<I>{0}...);
}

template <class R>
R callWithZeros(void *symbol, int words) {
  switch (words) {
  case 0:
    return callWithZeros<R>(symbol, std::make_index_sequence<0>());
  case 1:
    return callWithZeros<R>(symbol, std::make_index_sequence<1>());
  case 2:
    return callWithZeros<R>(symbol, std::make_index_sequence<2>());
  case 3:
    return callWithZeros<R>(symbol, std::make_index_sequence<3>());
  case 4:
    return callWithZeros<R>(symbol, std::make_index_sequence<4>());
  default:
    return callWithZeros<R>(symbol, std::make_index_sequence<5>());
  }
}

// The entry points with nothing to do for this object (among them the three of parameter
// types: it defines none) take their words and give their fixed answer, if any.
TEST_F(LoadedExtension, EntryPointsWithNothingToDoGiveTheirFixedAnswers) {
  const struct {
    const char *name;
    int words;
    bool answers;
    HostWord answer = 0;
  } stubs[] = {
      // clang-format off
      {"Initialize", 2, true}, {"Free", 1, true}, {"GetDependencies", 0, true},
      {"LoadObject", 4, true}, {"UnloadObject", 3, false}, {"UpdateFileNames", 4, false},
      {"PutObject", 4, false}, {"RemoveObject", 4, false}, {"DuplicateObject", 3, false},
      {"IsTransparent", 5, true}, {"PrepareToWriteObject", 3, true}, {"UsesFile", 2, true},
      {"CreateFromFile", 3, false}, {"GetFilters", 4, true}, {"ReleaseProperties", 3, false},
      {"GetPropCreateParam", 3, true}, {"GetPropValue", 3, true}, {"GetPropCheck", 3, true},
      {"EditProp", 3, true}, {"ReleasePropCreateParam", 4, false}, {"SetPropValue", 4, false},
      {"SetPropCheck", 4, false}, {"IsPropEnabled", 3, true, 1}, {"GetTextCaps", 2, true},
      {"GetTextClr", 2, true}, {"GetTextAlignment", 2, true}, {"GetTextFont", 5, true, 1},
      {"SetTextFont", 4, true, 1}, {"SetTextClr", 3, false}, {"SetTextAlignment", 3, false},
      {"StartApp", 2, false}, {"EndApp", 2, false}, {"StartFrame", 3, false},
      {"EndFrame", 3, false}, {"GetDebugItem", 3, false}, {"EditDebugItem", 2, false},
      {"InitParameter", 3, false}, {"EditParameter", 3, false}, {"GetParameterString", 5, false},
      {"HandleRunObject", 1, true, 1}, {"DisplayRunObject", 1, true}, {"PauseRunObject", 1, true},
      {"ContinueRunObject", 1, true},
      // clang-format on
  };
  for (const auto &stub : stubs) {
    void *symbol = entry<void *>(stub.name);
    ASSERT_NE(symbol, nullptr) << stub.name;
    if (stub.answers) {
      EXPECT_EQ(callWithZeros<HostWord>(symbol, stub.words), stub.answer) << stub.name;
    } else {
      callWithZeros<void>(symbol, stub.words);
    }
  }
  char title[64] = "";
  entry<host::GetExpressionTitleFn>("GetExpressionTitle")(&context, 0, title, sizeof title);
  EXPECT_STRNE(title, "");
  char prompt[64] = "kept"; // no expression parameter has a prompt of its own
  entry<host::GetExpressionParamFn>("GetExpressionParam")(&context, 3, 1, prompt, sizeof prompt);
  EXPECT_STREQ(prompt, "");
}

// Running out of memory inside an entry point: the k-th allocation fails, for k = 1, 2, ...
// until the entry point runs through. Each failure gives the entry point's failure answer,
// leaves the host's block as it was where the entry point promises that, and leaks nothing.
TEST_F(LoadedExtension, EntryPointsAnswerAFailedAllocationAsAFailure) {
  const auto create = entry<host::CreateRunObjectFn>("CreateRunObject");
  const auto destroy = entry<host::DestroyRunObjectFn>("DestroyRunObject");
  const auto createObject = entry<host::CreateObjectFn>("CreateObject");
  const auto editObject = entry<host::EditObjectFn>("EditObject");
  const auto update = entry<host::UpdateEditStructureFn>("UpdateEditStructure");
  host::RunHeader runHeader{};
  std::vector<std::max_align_t> block(0x10000 / sizeof(std::max_align_t));
  // What the entry point answers for the block; anything it made is released again.
  using Call = std::function<HostWord(host::EditStructure *)>;
  const struct {
    const char *name;
    Call call;
    HostWord failure;
    bool blockKept;
    bool allocates; // a new object's block with no names, and a converted block, need none
  } cases[] = {
      {"CreateRunObject",
       [&](host::EditStructure *edit) {
         auto *header = new (block.data()) host::ObjectHeader{};
         header->runHeader = &runHeader;
         const HostWord answer = counted([&] { return create(header, edit, 0); });
         if (answer == 0) {
           destroy(header, 0);
         }
         return answer;
       },
       1, true, true},
      {"CreateObject",
       [&](host::EditStructure *edit) {
         return counted([&] { return createObject(&context, 0, edit); });
       },
       -1, false, false},
      {"EditObject",
       [&](host::EditStructure *edit) {
         return counted([&] { return editObject(&context, 0, 0, edit); });
       },
       0, true, true},
      {"UpdateEditStructure",
       [&](host::EditStructure *edit) {
         edit->version = 1;
         void *converted = counted([&] { return update(&context, edit); });
         GlobalFree(converted);
         return converted == nullptr ? HostWord{0} : HostWord{1};
       },
       0, false, false},
  };
  for (const auto &c : cases) {
    std::uint64_t nth = 1;
    for (bool failed = true; failed; ++nth) {
      SCOPED_TRACE(std::string(c.name) + ", allocation " + std::to_string(nth));
      std::vector<unsigned char> edit = storedEditStructure();
      const std::vector<unsigned char> before = edit;
      const std::int64_t liveBefore = liveAllocations();
      failCountedAllocation(nth);
      const HostWord answer = c.call(reinterpret_cast<host::EditStructure *>(edit.data()));
      failed = countedAllocationFailed();
      failCountedAllocation(0);
      EXPECT_EQ(liveAllocations(), liveBefore) << "blocks leaked";
      if (failed) {
        EXPECT_EQ(answer, c.failure);
        EXPECT_TRUE(!c.blockKept || edit == before) << "the block changed";
      }
      if (::testing::Test::HasFailure()) {
        return;
      }
    }
    EXPECT_TRUE(nth > 2 || !c.allocates) << c.name << " made no allocation to fail";
  }
}

// The words a host and the extension exchange, in the host's own numbers: a wrong one in
// the shared header would pass unseen by every host built from that header.
TEST(Contract, SpeaksInTheHostsNumbers) {
  EXPECT_EQ((std::vector<HostWord>{host::kOnFunction, host::kOnError, host::kOnCreation,
                                   host::kOnDestruction, host::kFetchAsIs, host::kFetchFloat,
                                   host::kParamInteger, host::kParamString}),
            (std::vector<HostWord>{0, 1, 2, 3, -1, 2, 0, 1}));
  EXPECT_EQ(host::kFloatResult, 0x4000);
  EXPECT_EQ(host::kStringResult, 0x8000);
}

} // namespace
} // namespace morvex::tests
