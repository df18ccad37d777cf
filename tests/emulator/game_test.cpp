// The built extension in-process: a play leaves no objects behind, an extension breaking the
// host's contract stops the game cleanly or gets its menus listed; the game's stack check;
// the stored block a game hands each object, as the setup dialog leaves it.
#include "emulator/big_stack.h"
#include "emulator/edit_structure.h"
#include "emulator/game.h"
#include "emulator/host_services.h"
#include "emulator/menus.h"
#include "emulator/sheet_parser.h"

#include "tests/emulator/loaded_extension.h"
#include "tests/support/failing_allocator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace morvex::tests {
namespace {

using host::HostWord;

// A play's exit status, then what it wrote to standard output and to standard error.
std::string play(emulator::Extension &extension, const std::string &text,
                 emulator::PlayOptions options = {}) {
  const emulator::Sheet sheet = emulator::parseSheet(text, extension.catalog());
  std::ostringstream out;
  std::ostringstream err;
  emulator::Game game(extension, sheet, "game.events", options, out, err);
  const int status = game.play();
  return std::to_string(status) + ": " + out.str() + err.str();
}

TEST(Game, DestroysItsObjectsSoThatTheNextPlayStartsAfresh) {
  // Global variables live as long as any object of the extension does.
  const std::unique_ptr<emulator::Extension> extension = loadExtension();
  const std::string sheet = "object O\n* Start of Frame\n-> Display GlobalInt(\"O\", \"g\")\n"
                            "-> O: Create Global Variable \"g\"\n"
                            "-> O: Set Global Integer \"g\" to 5\n";
  EXPECT_EQ(play(*extension, sheet), "0: 0\n");
  EXPECT_EQ(play(*extension, sheet), "0: 0\n");
  // The trace names the object an action is given; an action whose argument fails does not run.
  EXPECT_EQ(play(*extension,
                 "object O\nobject P\n* Always\n-> O: Count all Selected P\n"
                 "-> O: Generate Error 1 / 0\n",
                 {.trace = true}),
            "1: line 4: O: Count all Selected P\ngame.events:5: error: division by zero\n");
}

// A misbehaving extension: its routines and entry points are replaced in the tables the
// host read from the library, which the Extension holds in writable memory of its own.
host::CreateRunObjectFn gCreate = nullptr;
HostWord gAfterStop[6] = {}; // what the refused fetch and the ones after it answer

HostWord MORVEX_CALL createAndRaiseForAStranger(host::ObjectHeader *object,
                                                host::EditStructure *edit, HostWord flags) {
  host::ObjectHeader stranger = *object;
  object->runHeader->GenerateEvent(&stranger, host::kOnFunction, 0);
  return gCreate(object, edit, flags);
}

// Asks for an object block smaller than the host's own header.
HostWord MORVEX_CALL tooSmall(host::RunHeader *, host::EditStructure *) {
  return 4;
}

// Fetches a second parameter of a one-parameter action, then fetches what it may.
HostWord MORVEX_CALL fetchPastTheEnd(host::ObjectHeader *object, HostWord, HostWord) {
  host::RunHeader &run = *object->runHeader;
  gAfterStop[0] = run.FetchActionParamFloat(object, 1, 0);
  gAfterStop[1] = run.FetchActionParam(object, host::kFetchAsIs, 0);
  gAfterStop[2] = run.FetchActionParamFloat(object, 0, 0);
  return 0;
}

// Fails inside the host, its `gFailing`th allocation failing (0: none): out of memory.
std::uint64_t gFailing = 0;
HostWord MORVEX_CALL failInTheHost(host::ObjectHeader *object, HostWord, HostWord) {
  const CountedScope counted(true);
  failCountedAllocation(gFailing);
  reinterpret_cast<emulator::HostRunHeader *>(object->runHeader)->services->abandon("no room");
  failCountedAllocation(0);
  return 0;
}

// Marks its result a text, and gives none.
HostWord MORVEX_CALL noText(host::ObjectHeader *object, HostWord) {
  object->hostFlags = host::kStringResult;
  return 0;
}

// Raises events of codes no condition has, which the host ignores, then On Function.
HostWord MORVEX_CALL raiseEvents(host::ObjectHeader *object, HostWord, HostWord) {
  for (const HostWord code : {-1, 4, 0}) {
    object->runHeader->GenerateEvent(object, code, 0);
  }
  return 0;
}

// An On Function condition fetching a second parameter it does not have.
HostWord MORVEX_CALL fetchTwice(host::ObjectHeader *object, HostWord, HostWord) {
  object->runHeader->FetchActionParam(object, host::kFetchAsIs, 0);
  return object->runHeader->FetchActionParam(object, host::kFetchAsIs, 0);
}

HostWord MORVEX_CALL fetchNextFirst(host::ObjectHeader *object, HostWord cookie) {
  host::RunHeader &run = *object->runHeader;
  gAfterStop[3] = run.FetchNextExpressionParam(object, host::kParamString, cookie);
  gAfterStop[4] = run.FetchFirstExpressionParam(object, host::kParamString, cookie);
  gAfterStop[5] = run.FetchNextExpressionParam(object, host::kParamString, cookie);
  return 0;
}

TEST(Game, StopsAnExtensionThatBreaksTheContractAndAnswersItNothingMore) {
  const std::unique_ptr<emulator::Extension> extension = loadExtension();
  auto &entries = const_cast<emulator::EntryPoints &>(extension->entries());
  auto &routines = const_cast<host::RunObjectInfos &>(extension->runInfos());
  gCreate = entries.createRunObject;
  entries.createRunObject = createAndRaiseForAStranger;
  EXPECT_EQ(play(*extension, "object O\n* Always\n-> Display 1\n"),
            "1: game.events: error: the extension raised an event for an object the host did "
            "not create\n");
  entries.createRunObject = gCreate;
  const auto dataSize = std::exchange(entries.getRunObjectDataSize, tooSmall); // O's line stops
  EXPECT_EQ(play(*extension, "object O\n* Always\n-> Display 1\n"),
            "1: game.events:1: error: the extension asks for 4 bytes per object, less than the "
            "host's own header\n");
  entries.getRunObjectDataSize = dataSize;

  std::vector<host::ActionRoutine> actions(routines.actions,
                                           routines.actions + routines.actionCount);
  std::vector<host::ExpressionRoutine> expressions(routines.expressions,
                                                   routines.expressions + routines.expressionCount);
  actions[25] = fetchPastTheEnd;   // Generate Error %0
  expressions[3] = fetchNextFirst; // IntOfInstance(
  routines.actions = actions.data();
  routines.expressions = expressions.data();
  EXPECT_EQ(play(*extension, "object O\n* Always\n-> O: Generate Error 7\n"),
            "1: game.events:3: error: the extension broke the host's contract: action \"Generate "
            "Error %0\" fetched parameter 2 with FetchActionParamFloat, but it has 1\n");
  EXPECT_EQ(
      play(*extension, "object O\n* Always\n-> Display IntOfInstance(\"O\", \"a\", \"b\")\n"),
      "1: game.events:3: error: the extension broke the host's contract: expression "
      "\"IntOfInstance(\" called FetchNextExpressionParam before FetchFirstExpressionParam\n");
  expressions[3] = noText;
  EXPECT_EQ(play(*extension, "object O\n* Always\n-> Display IntOfInstance(\"O\", \"a\", \"b\")\n"),
            "1: game.events:3: error: the extension broke the host's contract: expression "
            "\"IntOfInstance(\" marked its result a text but gave none\n");
  EXPECT_EQ(std::vector<HostWord>(std::begin(gAfterStop), std::end(gAfterStop)),
            std::vector<HostWord>(6, 0));
  std::vector<host::ConditionRoutine> conditions(routines.conditions,
                                                 routines.conditions + routines.conditionCount);
  conditions[0] = fetchTwice;
  routines.conditions = conditions.data();
  actions[25] = raiseEvents;
  EXPECT_EQ(play(*extension, "object O\n* Always\n-> O: Generate Error 7\n* O: On Function \"f\"\n",
                 {.trace = true}),
            "1: line 3: O: Generate Error 7\n  event O: condition -1\n  event O: condition 4\n"
            "  event O: On Function\ngame.events:4: error: the extension broke the host's "
            "contract: condition \"%o: On Function %0\" fetched parameter 2 with "
            "FetchActionParam, but it has 1\n");
  actions[25] = failInTheHost;
  for (const std::uint64_t failing : {0, 1}) {
    gFailing = failing;
    EXPECT_EQ(play(*extension, "object O\n* Always\n-> O: Generate Error 7\n"),
              failing ? "1: game.events:3: error: \n"
                      : "1: game.events:3: error: the emulator failed: no room\n");
  }
}

host::MenuHandle MORVEX_CALL noMenu(host::EditorContext *, HostWord, HostWord) {
  return nullptr;
}

TEST(Menus, SaysSoWhenTheExtensionGivesNoMenu) {
  const std::unique_ptr<emulator::Extension> extension = loadExtension();
  const_cast<emulator::EntryPoints &>(extension->entries()).getMenu[1] = noMenu;
  std::ostringstream out;
  emulator::printMenus(*extension, out);
  EXPECT_NE(out.str().find("Actions\n  (the extension gives no menu)\nExpressions\n"),
            std::string::npos);
}

constexpr std::size_t kMargin = std::size_t{1} << 20;

// Nests until fewer than kMargin bytes of the stack are left; how deep that was.
int nestUntilNearlyExhausted(int depth) {
  volatile char frame[1024] = {}; // read after the call, so every level keeps its frame
  if (emulator::stackNearlyExhausted(kMargin)) {
    return depth;
  }
  return nestUntilNearlyExhausted(depth + 1) + frame[0];
}

TEST(BigStack, TellsDeepCodeThatItsStackIsNearlyUsedUp) {
  EXPECT_FALSE(emulator::stackNearlyExhausted(0)); // this thread's stack size is unknown
  const std::optional<int> depth =
      emulator::runOnBigStack(4 * kMargin, [] { return nestUntilNearlyExhausted(0); });
  ASSERT_TRUE(depth);
  EXPECT_TRUE(*depth > 100 && *depth < 3072) << *depth; // 3 MiB used in frames over 1 KiB
}

TEST(EditStructure, StoresTheNamesInTheListBoxsOrderBehindTheHead) {
  // Other signs before digits before letters before bytes above 127; shorter first; only
  // A to Z are lower-cased.
  EXPECT_EQ(emulator::storedList({"b", "\xC9", "0a", "_x", "Ab", "a", "\x80", "Same", "same"}),
            (std::vector<std::string>{"_x", "0a", "a", "ab", "b", "same", "same", "\x80", "\xC9"}));
  emulator::ObjectSetup object;
  object.functions = {"Zeta", "alpha"};
  object.members = {"hp"};
  const std::vector<std::uint8_t> block = emulator::buildEditStructure(object);
  ASSERT_EQ(block.size(), host::kMaxEditStructureSize) << "room for 500 + 500 names";
  const auto &edit = *reinterpret_cast<const host::EditStructure *>(block.data());
  EXPECT_EQ(edit.size, 120u); // the head, three names and two bytes after them
  EXPECT_TRUE(edit.version == host::kEditVersion && edit.width == 32 && edit.height == 32);
  EXPECT_EQ(std::string(edit.names + host::kNameEntrySize), "zeta");
  EXPECT_EQ(std::string(edit.names + 2 * host::kNameEntrySize), "hp");
}

} // namespace
} // namespace morvex::tests
