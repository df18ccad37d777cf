// Reading whole sheets: objects and their settings, event lines, comments, and the place
// of every error. (Every comparison operator is read by the sheet host_conditions.)
#include "emulator/sheet_parser.h"

#include "tests/emulator/test_catalog.h"

#include <gtest/gtest.h>

#include <string>

namespace morvex::tests {
namespace {

using emulator::Action;
using emulator::CompareOp;
using emulator::Condition;
using emulator::ParseError;
using emulator::Sheet;

// Each test gets its own fixture, so catalog_ is built anew from testCatalog() for every test.
class SheetParserTest : public ::testing::Test {
protected:
  Sheet parse(const std::string &text) { return emulator::parseSheet(text, catalog_); }

  // The error of `text` as "LINE:COLUMN: MESSAGE".
  std::string errorOf(const std::string &text) {
    // Only ParseError is caught; any other exception passes through and fails the test.
    try {
      parse(text);
    } catch (const ParseError &error) {
      return std::to_string(error.where.line) + ":" + std::to_string(error.where.column) + ": " +
             error.message;
    }
    // No error message matches this text, so a sheet that parses fails the comparison and shows as
    // such.
    return "no error";
  }

  Catalog catalog_ = testCatalog();
};

TEST_F(SheetParserTest, ReadsObjectsWithTheirSettings) {
  // The settings are indented, and blanks around names in a list are dropped: "  Greet_All " reads
  // as "Greet_All".
  const Sheet sheet = parse("object Funcs\n"
                            "  functions: Fib,  Greet_All ,x\n"
                            "  members: hp\n"
                            "  verify: on\n"
                            "  loop: off\n"
                            "object Other_2\n"
                            "  members:\n");
  ASSERT_EQ(sheet.objects.size(), 2u);
  EXPECT_EQ(sheet.objects[0].name, "Funcs");
  EXPECT_EQ(sheet.objects[0].functions, (std::vector<std::string>{"Fib", "Greet_All", "x"}));
  EXPECT_EQ(sheet.objects[0].members, (std::vector<std::string>{"hp"}));
  EXPECT_TRUE(sheet.objects[0].verify);
  EXPECT_FALSE(sheet.objects[0].loop);
  EXPECT_EQ(sheet.objects[1].name, "Other_2");
  // An empty members list parses as no members, while a trailing comma after a name is refused.
  EXPECT_TRUE(sheet.objects[1].members.empty());
  // An object with no verify line has verify off.
  EXPECT_FALSE(sheet.objects[1].verify);
}

TEST_F(SheetParserTest, GroupsConditionsAndActionsIntoEventLines) {
  const Sheet sheet = parse("object Funcs\n"
                            "* Start of Frame   # the first frame\n"
                            "\n"
                            "  * Always\n"
                            "-> Display 1\n"
                            "   -> End the Application\n"
                            "* Funcs: On Function \"f\"\n"
                            "* Compare 1 <= 2\n"
                            "->Funcs: Return from Current Function\n"
                            "* Compare \"#\" <> \"a\"\n");
  ASSERT_EQ(sheet.events.size(), 3u);
  const auto &first = sheet.events[0];
  EXPECT_EQ(first.where.line, 2);
  ASSERT_EQ(first.conditions.size(), 2u);
  EXPECT_EQ(first.conditions[0].kind, Condition::Kind::StartOfFrame);
  EXPECT_EQ(first.conditions[1].kind, Condition::Kind::Always);
  ASSERT_EQ(first.actions.size(), 2u);
  EXPECT_EQ(first.actions[0].kind, Action::Kind::Display);
  EXPECT_EQ(first.actions[1].kind, Action::Kind::EndApplication);
  // Only the second event, whose first condition is the extension's On Function, reports
  // triggered().
  EXPECT_FALSE(first.triggered());

  const auto &second = sheet.events[1];
  EXPECT_TRUE(second.triggered());
  // Objects are referred to by their index in sheet.objects: Funcs, the only one, is 0.
  EXPECT_EQ(second.conditions[0].call.object, 0);
  EXPECT_EQ(second.conditions[1].op, CompareOp::LessEqual);
  EXPECT_EQ(second.actions[0].call.code, 1);
  // An action keeps its own line, 9, not the line of its event, 7.
  EXPECT_EQ(second.actions[0].where.line, 9);

  // A "#" inside a string literal starts no comment.
  EXPECT_EQ(sheet.events[2].conditions[0].left->text, "#");
  EXPECT_EQ(sheet.events[2].conditions[0].op, CompareOp::NotEqual);
}

TEST_F(SheetParserTest, LetsLinesNameObjectsDeclaredLater) {
  // The name "Late" is accepted even though its object line comes after its use.
  const Sheet sheet = parse("* Start of Frame\n-> Display GetReturnType(\"Late\")\nobject Late\n");
  EXPECT_EQ(sheet.events[0].actions[0].value->integer, 0);
}

TEST_F(SheetParserTest, AcceptsWindowsLineEndsAndAnEmptySheet) {
  // Carriage returns before line ends are accepted; an empty sheet, and one of only comments and
  // blanks, give nothing.
  EXPECT_EQ(parse("object A\r\n* Always\r\n-> Display 1\r\n").events.size(), 1u);
  EXPECT_TRUE(parse("").objects.empty());
  EXPECT_TRUE(parse("# nothing\n\n   \n").events.empty());
}

// A sheet and the error it is refused with, as "LINE:COLUMN: MESSAGE".
struct SheetError {
  // The whole sheet text, every line ending in a newline.
  const char *sheet;
  const char *error;
};

// Columns count from 1: in "* Compare 1 == 1" the first "=" at 13 is the operator, so an
// expression is expected at 14, where the second "=" stands.
constexpr SheetError kSheetErrors[] = {
    // Statements.
    {"-> Display 1\n", "1:1: an action needs the conditions (\"*\") of its event line before it"},
    {"* Always\nobject A\n-> Display 1\n",
     "3:1: an action needs the conditions (\"*\") of its event line before it"},
    {"* Sometimes\n", "1:3: unknown condition; the host's are \"Start of Frame\", \"Always\" and "
                      "\"Compare A OP B\", and the extension's are written \"OBJECT: ...\""},
    {"* Always\n-> Print 1\n", "2:4: unknown action; the host's are \"Display EXPRESSION\" and "
                               "\"End the Application\", and the extension's are written "
                               "\"OBJECT: ...\""},
    {"* Always\n-> Display\n", "2:11: expected an expression"},
    {"object A\n* Always\n* A: On Error\n",
     "3:3: an extension condition may only stand first in its event line"},
    {"object A\n* A: On Eror\n",
     "2:9: no condition reads like this; the nearest, \"On Error\", expects \"Error\" here"},
    // Objects.
    {"object\n", "1:7: expected the object's name"},
    {"object my-object\n", "1:10: an object's name is made of letters, digits and \"_\""},
    {"object A\nobject A\n", "2:8: object \"A\" is already declared on line 1"},
    {"* Nobody: On Error\n", "1:3: no object named \"Nobody\""},
    {"object A\n* A: On Error\n-> Display IntegerSlot(\"B\", 0)\n", "3:24: no object named \"B\""},
    // Settings.
    {"functions: a\n", "1:1: \"functions\" belongs right after its \"object\" line"},
    {"object A\n* Always\nmembers: a\n",
     "3:1: \"members\" belongs right after its \"object\" line"},
    {"object A\nloop: on\nloop: off\n", "3:1: \"loop\" is given twice for object \"A\""},
    {"object A\nverify: yes\n", "2:9: expected \"on\" or \"off\""},
    {"object A\nfunctions: a,, b\n", "2:14: empty name in the list of functions"},
    {"object A\nmembers: a,\n", "2:12: empty name in the list of members"},
    // Comparisons.
    {"* Compare 1 2\n", "1:13: expected a comparison: =, <>, <, <=, > or >="},
    {"* Compare 1 = \"1\"\n",
     "1:13: \"Compare\" compares two numbers or two texts, not a number and a text"},
    {"* Compare 1 = \n", "1:14: expected an expression"},
    {"* Compare 1 == 1\n", "1:14: expected an expression"},
};

// Each faulty sheet is parsed on its own, so one case's declarations never reach another.
TEST_F(SheetParserTest, RefusesEachFaultyLineWithItsPlaceAndMessage) {
  // The sheet is printed with a failure to show which case it was.
  for (const SheetError &faulty : kSheetErrors) {
    EXPECT_EQ(errorOf(faulty.sheet), faulty.error) << faulty.sheet;
  }
  std::string many = "object A\nfunctions: f0";
  for (int i = 1; i <= 500; ++i) {
    many += ", f" + std::to_string(i);
  }
  const std::string error = errorOf(many + "\n");
  // Only the message and the line are checked, not the column where the counting stops.
  EXPECT_NE(error.find("at most 500 functions per object"), std::string::npos) << error;
  EXPECT_EQ(error.substr(0, 2), "2:");
}

} // namespace
} // namespace morvex::tests
