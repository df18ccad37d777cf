// Sheets that do not parse, each with the place and message it is refused with, read through
// the extension's own templates; the exact limits of expression nesting; templates filled in;
// command lines refused, each with its message. (The sheets' "#! args:" lines play the
// options that work; emulator.bad_option runs one error end to end.)
#include "emulator/command_line.h"
#include "emulator/display_template.h"
#include "emulator/sheet_parser.h"

#include "tests/emulator/loaded_extension.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

// `sheet`'s first error as "LINE:COLUMN: MESSAGE", or "" when it parses, with a catalog that
// reads one action twice and adds "Show %0" and "Put %1%2" (holes for no parameter, in a row).
std::string errorOf(const std::string &sheet) {
  emulator::Catalog catalog = extensionCatalog();
  catalog.actions.push_back(catalog.actions[22]);
  catalog.actions.push_back({emulator::RoutineKind::Action, 99, "Show %0", 0, {}, {}});
  catalog.actions.push_back({emulator::RoutineKind::Action,
                             100,
                             "Put %1%2",
                             0,
                             {emulator::kStringParam, emulator::kNumberParam},
                             {}});
  try {
    emulator::parseSheet(sheet, catalog);
  } catch (const emulator::ParseError &error) {
    return std::to_string(error.where.line) + ":" + std::to_string(error.where.column) + ": " +
           error.message;
  }
  return "";
}

// Lines added after "object F", "object Hero" and "* Always", the first being line 4, each
// with the place and message they are refused with, or "" when they parse.
struct Faulty {
  const char *lines;
  const char *error;
};

constexpr Faulty kFaulty[] = {
    // Statements.
    {"object A\n-> Display 1",
     "5:1: an action needs the conditions (\"*\") of its event line before it"},
    {"  F: Generate Error 1", "4:3: expected a condition (\"*\"), an action (\"->\"), \"object "
                              "NAME\" or an object's setting"},
    {"* Sometimes", "4:3: unknown condition; the host's are \"Start of Frame\", \"Always\" and "
                    "\"Compare A OP B\", and the extension's are written \"OBJECT: ...\""},
    {"-> Print 1", "4:4: unknown action; the host's are \"Display EXPRESSION\" and \"End the "
                   "Application\", and the extension's are written \"OBJECT: ...\""},
    {"->Display", "4:10: expected an expression"},
    {"* F: On Error", "4:3: an extension condition may only stand first in its event line"},
    {"object A\n* A: On Function", "5:17: no condition reads like this; the nearest, \"On "
                                   "Function %0\", goes on after the end of the line"},
    // Objects and their settings.
    {"object", "4:7: expected the object's name"},
    {"object my-object", "4:10: an object's name is made of letters, digits and \"_\""},
    {"object F", "4:8: object \"F\" is already declared on line 1"},
    {"* Nobody: On Error", "4:3: no object named \"Nobody\""},
    {"object A0\nloop: on\nloop: off", "6:1: \"loop\" is given twice for object \"A0\""},
    {"object A\nverify: yes", "5:9: expected \"on\" or \"off\""},
    {"object A\nfunctions: a, , b", "5:15: empty name in the list of functions"},
    {"loop: on", "4:1: \"loop\" belongs right after its \"object\" line"},
    // Comparisons.
    {"* Compare 1 2", "4:13: expected a comparison: =, <>, <, <=, > or >="},
    {"* Compare 1 = \"1\"",
     "4:13: \"Compare\" compares two numbers or two texts, not a number and a text"},
    // Literals and the shape of an expression.
    {"-> Display 1 + \"abc", "4:16: unterminated string literal"},
    {"-> Display 2147483648", "4:12: integer literal out of the 32-bit range"},
    {"-> Display 1.0e50", "4:12: float literal out of the 32-bit float range"},
    {"-> Display (1 + 2", "4:18: expected \")\""},
    {"-> Display 1 2", "4:14: unexpected text after the expression"},
    {"-> Display hero", "4:12: expected an expression, found the name \"hero\" (expressions end "
                        "in \"(\"; objects are named by texts)"},
    // Names and parameters of expressions.
    {"-> Display Zz(1)", "4:12: unknown expression \"Zz(\""},
    {"-> Display integerslot(\"F\", 1)",
     "4:12: unknown expression \"integerslot(\" (did you mean \"IntegerSlot(\"?)"},
    {"-> Display IntegerSlot(\"Nobody\", 1)", "4:24: no object named \"Nobody\""},
    {"-> Display IntegerSlot(F, 1)",
     "4:24: \"IntegerSlot(\" takes the object's name first, as a string literal"},
    {"-> Display IntegerSlot(\"F\")",
     "4:27: \"IntegerSlot(\" takes 1 parameter after the object's name"},
    {"-> Display GetReturnType(\"F\", 1)",
     "4:29: \"GetReturnType(\" takes no parameters after the object's name"},
    // Texts and numbers mixed.
    {"-> Display \"a\" + 1", "4:16: \"+\" mixes a text and a number"},
    {"-> Display \"a\" * \"b\"", "4:16: \"*\" needs numbers, not texts"},
    {"-> Display -\"a\"", "4:13: \"-\" needs a number, not a text"},
    {"-> Display Str$(\"a\")", "4:17: \"Str$(\" takes a number, not a text"},
    {"-> Display IntegerSlot(\"F\", \"0\")",
     "4:29: parameter 1 of \"IntegerSlot(\" is a number, not a text"},
    // Extension lines through their templates.
    {"-> F: Set Global Strong \"a\" to \"b\"",
     "4:18: no action reads like this; the nearest, \"Set Global String %0 to %1\", expects "
     "\"String\" here"},
    {"-> F: Set Global String \"a\" \"x\" to \"b\"",
     "4:29: no action reads like this; the nearest, \"Set Global String %0 to %1\", expects "
     "\"to\" here"},
    {"-> F: Set Global String \"a\" too \"b\"",
     "4:29: no action reads like this; the nearest, \"Set Global String %0 to %1\", expects "
     "\"to\" here"},
    {"-> F: Return from Current Function now",
     "4:36: no action reads like this; the nearest, \"Return from Current Function with "
     "Integer %0\", expects \"with Integer\" here"},
    {"-> F: Count all Selected Hero now",
     "4:30: no action reads like this; the nearest, \"Count all Selected %0\", ends here"},
    {"-> F: Fly away",
     "4:7: no action of the extension begins like this (\"morvex menus\" lists them)"},
    {"-> F: Clear Expression Error Code",
     "4:7: the line reads as more than one action: \"Clear Expression Error Code\" and \"Clear "
     "Expression Error Code\""},
    {"-> F: Count all Selected Avenger",
     "4:26: in %0 of \"Count all Selected %0\": no object named \"Avenger\""},
    {"-> F: Return from Current Function with Integer \"5\"",
     "4:49: in %0 of \"Return from Current Function with Integer %0\": expected a number, not a "
     "text"},
    {"-> F: Return from Current Function with Integer 1 2",
     "4:51: in %0 of \"Return from Current Function with Integer %0\": unexpected text after "
     "the expression"},
    {"-> F: Set Global String Nope(1) too \"b\"",
     "4:25: in %0 of \"Set Global String %0 to %1\": unknown expression \"Nope(\""},
    {"-> F: Set Global String 1 to \"b\"",
     "4:25: in %0 of \"Set Global String %0 to %1\": expected a text, not a number"},
    // Lines that parse: Windows line ends, a line of blanks, an object declared after it is
    // used, holes for no parameter and in a row.
    {"object A\r\n \t \r\n* Always\r\n-> Display 1\r", ""},
    {"-> Display GetReturnType(\"Late\")\nobject Late", ""},
    {"-> F: Show 1", ""},
    {"-> F: Put 1 2", ""},
    // The first of two holes in a row takes what it can, here the whole "1 -2".
    {"-> F: Put 1 -2", "4:15: in %2 of \"Put %1%2\": expected an expression"},
};

std::string lineError(const std::string &lines) {
  return errorOf("object F\nobject Hero\n* Always\n" + lines + "\n");
}

std::string repeated(int times, const std::string &text) {
  std::string all;
  for (int i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

TEST(ParseErrors, EachFaultyLineIsRefusedWithItsPlaceAndMessage) {
  for (const Faulty &faulty : kFaulty) {
    EXPECT_EQ(lineError(faulty.lines), faulty.error) << faulty.lines;
  }
  // Before any object or event line.
  EXPECT_EQ(errorOf("functions: a\n"),
            "1:1: \"functions\" belongs right after its \"object\" line");
  EXPECT_EQ(errorOf("object A\nfunctions: f" + repeated(500, ", f") + "\n"),
            "2:1512: at most 500 functions per object");
  EXPECT_EQ(lineError("-> Display " + repeated(300, "9")),
            "4:12: integer literal out of the 32-bit range");
  // Every " with Parameters " could end the first hole, but for the one at its start (a hole
  // is never empty); each is tried, up to a bound.
  EXPECT_EQ(lineError("-> F: Call Function " + repeated(10002, " with Parameters")).find("ways"),
            std::string::npos);
  EXPECT_EQ(lineError("-> F: Call Function " + repeated(10003, " with Parameters")),
            "4:21: in %1 of \"Call Function %1 with Parameters %2 and with Return Type %3 for "
            "Instance %0 and Store Result in Slot %4\": the line can be read in too many ways");
}

TEST(ParseErrors, ExpressionsNestAndGrowToTheirLimitsAndNoFurther) {
  const int depth = 200;
  const std::string nested = repeated(depth, "(") + "1" + repeated(depth, ")");
  EXPECT_EQ(lineError("-> Display " + nested), "");
  EXPECT_EQ(lineError("-> Display (" + nested + ")"),
            "4:" + std::to_string(12 + depth) + ": expression nested too deeply");
  // A chain of operators adds a node per operator without any parenthesis; calls add two.
  const int height = 1000;
  const std::string sum = "1" + repeated(height - 1, "+1");
  EXPECT_EQ(lineError("-> Display " + sum), "");
  EXPECT_EQ(lineError("-> Display " + sum + "+1"),
            "4:" + std::to_string(11 + 2 * height) + ": expression nested too deeply");
  EXPECT_EQ(lineError("-> Display Val(Str$(" + repeated(height - 3, "1+") + "1))"), "");
  EXPECT_EQ(lineError("-> Display Val(Str$(" + repeated(height - 2, "1+") + "1))"),
            "4:12: expression nested too deeply");
}

TEST(DisplayTemplate, KeepsAHoleWithoutAParameterAndALonePercentAsWritten) {
  EXPECT_EQ(emulator::fillTemplate("%o: Show %0, %1 and %9 at 5%", "F", {"1"}),
            "F: Show 1, %1 and %9 at 5%");
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstandSayingWhy) {
  const std::pair<std::vector<std::string>, const char *> cases[] = {
      {{}, "no command given"},
      {{"run"}, "unknown command \"run\""},
      {{"play"}, "play needs a sheet to play"},
      {{"play", "a.events", "b.events"}, "unexpected argument \"b.events\""},
      {{"play", "-x"}, "unexpected argument \"-x\""},
      {{"play", "a.events", "--frames"}, "--frames needs a value"},
      {{"play", "a.events", "--frames", "-1"}, "--frames takes a whole number, not \"-1\""},
      {{"play", "a.events", "--max-depth", "1000001"},
       "--max-depth takes a whole number from 0 to 1000000, not \"1000001\""},
      {{"play", "a.events", "--max-steps", "1e3"}, "--max-steps takes a whole number, not \"1e3\""},
      {{"play", "a.events", "--max-steps", "9223372036854775807"}, // the count of steps would wrap
       "--max-steps takes a whole number, not \"9223372036854775807\""},
      {{"menus", "--trace"}, "unexpected argument \"--trace\""},
      {{"menus", "--library"}, "--library needs a value"},
  };
  for (const auto &[arguments, message] : cases) {
    std::string error;
    EXPECT_EQ(emulator::parseCommandLine(arguments, error), std::nullopt) << message;
    EXPECT_EQ(error, message);
  }
  std::string error;
  EXPECT_EQ(
      emulator::parseCommandLine({"play", "a", "--max-depth", "1000000"}, error)->play.maxDepth,
      1000000);
}

} // namespace
} // namespace morvex::tests
