// Template matching with backtracking: each hole may end at any place where the next
// fixed text of the template stands (outside string literals); the first reading in
// which every hole is a well-formed expression of its parameter's type wins.
#include "emulator/line_matcher.h"

#include "emulator/display_template.h"
#include "emulator/letter_case.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace morvex::emulator {

namespace {

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Only spaces are trimmed, not tabs.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

// Readings of holes tried per template and line: a line crowded with the template's own
// texts could otherwise take time exponential in its length.
constexpr int kMaxReadings = 10'000;

// Why one template did not match, at the furthest place its reading got to.
struct Failure {
  std::size_t at = 0; // where the error is reported
  std::string why;    // completes "the nearest, TEMPLATE, ..." or "in %N of TEMPLATE: ..."
  // Set when the error lies inside a parameter's hole; `parameter` then names that hole in the
  // message.
  bool inHole = false;
  int parameter = 0;
  std::size_t reach = 0; // how far the reading got, when further than `at`
  // Failures are ranked by this value, so a reading that got further along the line is the one
  // reported, even when its error place `at` lies earlier.
  std::size_t furthest() const { return std::max(at, reach); }
};

class TemplateMatcher {
public:
  // form_ is the line form of the display text and parts_ its fixed texts and holes. arguments_
  // holds one empty slot per parameter type, and bind fills these slots as holes match.
  TemplateMatcher(const ParseContext &context, const RoutineInfo &info, std::string_view line,
                  int lineNumber, std::size_t end)
      : context_(context), info_(info), form_(lineForm(info.display)), parts_(splitTemplate(form_)),
        line_(line), lineNumber_(lineNumber), end_(end), arguments_(info.parameterTypes.size()) {}

  bool match(std::size_t begin) { return matchFrom(0, begin); }

  std::vector<ExpressionPtr> takeArguments() {
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
      // A parameter with no hole gets a default expression. For a string parameter it is made a
      // Text expression, so its static type still fits.
      if (!arguments_[i]) { // a parameter the template shows no hole for
        arguments_[i] = std::make_unique<Expression>();
        if (info_.parameterTypes[i] == kStringParam) {
          arguments_[i]->kind = Expression::Kind::Text;
          arguments_[i]->type = StaticType::Text;
        }
      }
    }
    // The arguments are moved out, so call this only once, after a successful match.
    return std::move(arguments_);
  }

  const std::optional<Failure> &failure() const { return failure_; }
  std::string_view form() const { return form_; }

private:
  bool matchFrom(std::size_t part, std::size_t position) {
    // With every part used, the reading succeeds only if it also used the line exactly up to end_;
    // any leftover is reported as "ends here".
    if (part == parts_.size()) {
      if (position == end_) {
        return true;
      }
      fail({position, "ends here"});
      return false;
    }
    const TemplatePart &piece = parts_[part];
    if (!piece.isHole) {
      return matchText(part, position);
    }
    // A hole is an object when it is %o or its parameter is typed as an object; a hole numbered
    // past the type list is read as an expression.
    if (piece.parameter == TemplatePart::kObject ||
        (static_cast<std::size_t>(piece.parameter) < info_.parameterTypes.size() &&
         info_.parameterTypes[static_cast<std::size_t>(piece.parameter)] == kObjectParam)) {
      return matchObject(part, position);
    }
    return matchExpression(part, position);
  }

  bool matchText(std::size_t part, std::size_t position) {
    if (!textStandsAt(part, position)) {
      return false;
    }
    return matchFrom(part + 1, position + parts_[part].text.size());
  }

  // Whether the fixed text of `part` stands at `position`; records where it parts ways.
  bool textStandsAt(std::size_t part, std::size_t position) {
    const std::string &text = parts_[part].text;
    const std::string_view rest = line_.substr(position, end_ - position);
    // `same` is the length of the common prefix of the template text and the rest of the line.
    const auto same = static_cast<std::size_t>(
        std::mismatch(text.begin(), text.end(), rest.begin(), rest.end()).first - text.begin());
    if (same < text.size()) {
      // The line ran out partway through the text, so the error is placed at the line's end.
      if (position + same == end_) {
        fail({end_, "goes on after the end of the line"});
      } else {
        // Point at the word that differs, and name the template's words from there on.
        const std::size_t space = std::string_view(text).substr(0, same).rfind(' ');
        const std::size_t word = space == std::string_view::npos ? 0 : space + 1;
        fail({position + word, "expects " + quoted(trimmed(text.substr(word))) + " here", false, 0,
              position + same});
      }
      return false;
    }
    return true;
  }

  bool matchObject(std::size_t part, std::size_t position) {
    std::size_t stop = position;
    // An object name is the longest run of letters, digits and "_", with no "$"; it may be empty.
    while (stop < end_ && isNamePart(line_[stop])) {
      ++stop;
    }
    const std::string_view name = line_.substr(position, stop - position);
    const int object = context_.findObject(name);
    if (object < 0) {
      const int parameter = parts_[part].parameter;
      fail({position,
            name.empty() ? "expected an object's name" : "no object named " + quoted(name), true,
            parameter});
      return false;
    }
    auto reference = std::make_unique<Expression>();
    reference->kind = Expression::Kind::Object;
    reference->integer = object;
    return bind(part, std::move(reference), stop);
  }

  bool matchExpression(std::size_t part, std::size_t position) {
    const bool last = part + 1 == parts_.size();
    const bool textFollows = !last && !parts_[part + 1].isHole;
    // The greedy reading: the longest expression from here. Its error, or the place where
    // the next fixed text should stand after it, is what a failure reports.
    std::optional<std::size_t> greedyStop;
    try {
      std::size_t stop = position;
      // The longest expression from here sets greedyStop. A ParseError is only recorded, and the
      // candidate ends are still tried.
      parseExpressionPrefix(context_, line_, lineNumber_, position, end_, stop);
      greedyStop = stop;
    } catch (const ParseError &error) {
      failInHole(part, error);
    }
    std::vector<std::size_t> ends;
    // The last hole must take everything up to end_.
    if (last) {
      ends.push_back(end_);
    } else if (textFollows) {
      // The candidates are every later place where the next fixed text stands, tried nearest
      // first, so shorter readings of this hole come first.
      ends = placesOf(parts_[part + 1].text, position);
      if (greedyStop && !containsEnd(ends, *greedyStop)) {
        // When the greedy end is not a candidate, the failure is recorded at that end, where the
        // next text fails to appear.
        textStandsAt(part + 1, *greedyStop); // records where the greedy reading parted ways
      }
    } else if (greedyStop) {
      // When neither fixed text nor the end follows and the greedy parse failed, `ends` stays
      // empty and this reading fails.
      ends.push_back(*greedyStop); // two holes in a row: the first takes what it can
    }
    for (const std::size_t stop : ends) {
      // readings_ counts across all holes of this template. Its failure has reach end_, so it
      // ranks as far as any failure can.
      if (++readings_ > kMaxReadings) {
        fail({position, "the line can be read in too many ways", true, parts_[part].parameter,
              end_});
        return false;
      }
      ExpressionPtr argument;
      try {
        // Each candidate span must parse as one whole expression; a failure moves on to the next
        // candidate.
        argument = parseExpression(context_, line_, lineNumber_, position, stop);
      } catch (const ParseError &error) {
        failInHole(part, error);
        continue;
      }
      if (!fitsParameter(part, *argument)) {
        continue;
      }
      // bind goes on matching the later parts; when that fails, the next end is tried, which is
      // the backtracking.
      if (bind(part, std::move(argument), stop)) {
        return true;
      }
    }
    return false;
  }

  bool fitsParameter(std::size_t part, const Expression &argument) {
    const auto parameter = static_cast<std::size_t>(parts_[part].parameter);
    // A hole whose number has no parameter type accepts any expression.
    if (parameter >= info_.parameterTypes.size()) {
      return true;
    }
    const std::uint16_t type = info_.parameterTypes[parameter];
    const bool wantsText = type == kStringParam;
    const bool wantsNumber = type == kNumberParam;
    // Only text and number parameters are checked; any other type takes any expression.
    if ((wantsText && argument.type != StaticType::Text) ||
        (wantsNumber && argument.type != StaticType::Number)) {
      // The expression's 1-based column becomes a 0-based offset for the report.
      const auto offset = static_cast<std::size_t>(argument.where.column - 1);
      fail({offset,
            std::string("expected ") + (wantsText ? "a text" : "a number") + ", not " +
                typeName(argument.type),
            true, parts_[part].parameter});
      return false;
    }
    return true;
  }

  bool bind(std::size_t part, ExpressionPtr argument, std::size_t stop) {
    const int parameter = parts_[part].parameter;
    ExpressionPtr *slot = nullptr;
    // A hole with no slot, such as %o or a number past the parameter list, is matched but not
    // stored.
    if (parameter >= 0 && static_cast<std::size_t>(parameter) < arguments_.size()) {
      slot = &arguments_[static_cast<std::size_t>(parameter)];
    }
    ExpressionPtr previous;
    if (slot != nullptr) {
      // The slot's old contents are kept and put back if the rest fails, so a dropped reading
      // leaves none of its arguments behind.
      previous = std::exchange(*slot, std::move(argument));
    }
    if (matchFrom(part + 1, stop)) {
      return true;
    }
    if (slot != nullptr) {
      *slot = std::move(previous);
    }
    return false;
  }

  // Every place from `from` on where `text` stands outside a string literal.
  std::vector<std::size_t> placesOf(const std::string &text, std::size_t from) const {
    std::vector<std::size_t> places;
    const std::string_view line = line_.substr(0, end_);
    bool inString = false;
    // `inString` starts as false at `from`. Because `i > from`, no place right at the hole's start
    // is listed, so a hole followed by text never ends at its own start.
    for (std::size_t i = from; i < line.size(); ++i) {
      if (line[i] == '"') {
        inString = !inString; // a doubled quote toggles twice
        continue;
      }
      if (!inString && i > from && line.substr(i, text.size()) == text) {
        places.push_back(i);
      }
    }
    return places;
  }

  static bool containsEnd(const std::vector<std::size_t> &ends, std::size_t stop) {
    for (const std::size_t end : ends) {
      if (end == stop) {
        return true;
      }
    }
    return false;
  }

  void failInHole(std::size_t part, const ParseError &error) {
    // ParseError columns are 1-based, while Failure offsets are 0-based.
    fail({static_cast<std::size_t>(error.where.column - 1), error.message, true,
          parts_[part].parameter});
  }

  void fail(Failure failure) {
    // Only a failure that got strictly further replaces the one kept, so on a tie the first
    // recorded stays.
    if (!failure_ || failure.furthest() > failure_->furthest()) {
      failure_ = std::move(failure);
    }
  }

  const ParseContext &context_;
  const RoutineInfo &info_;
  std::string_view form_;
  std::vector<TemplatePart> parts_;
  std::string_view line_;
  int lineNumber_;
  std::size_t end_;
  std::vector<ExpressionPtr> arguments_;
  std::optional<Failure> failure_;
  int readings_ = 0;
};

std::string holeName(int parameter) {
  return parameter == TemplatePart::kObject ? "%o" : "%" + std::to_string(parameter);
}

} // namespace

RoutineCall matchRoutine(const ParseContext &context, RoutineKind kind, std::string_view line,
                         int lineNumber, std::size_t begin, std::size_t end) {
  // Every template of this kind is tried, even after a match, so that a line read by two templates
  // is caught.
  const std::vector<RoutineInfo> &routines = context.catalog->of(kind);
  std::optional<RoutineCall> found;
  std::string foundForm;
  std::optional<Failure> nearest;
  std::string nearestForm;
  for (const RoutineInfo &info : routines) {
    TemplateMatcher matcher(context, info, line, lineNumber, end);
    if (matcher.match(begin)) {
      if (found) {
        // An ambiguous line is an error at its start that names both forms.
        throw ParseError{{lineNumber, static_cast<int>(begin) + 1},
                         std::string("the line reads as more than one ") + kindName(kind) + ": " +
                             quoted(foundForm) + " and " + quoted(matcher.form())};
      }
      // The call gets the routine's code and the bound arguments; its other fields get -1, false
      // and an empty value.
      found = RoutineCall{-1, info.code, matcher.takeArguments(), false, {}};
      foundForm = matcher.form();
    } else if (matcher.failure() &&
               (!nearest || matcher.failure()->furthest() > nearest->furthest())) {
      nearest = matcher.failure();
      nearestForm = matcher.form();
    }
  }
  if (found) {
    return std::move(*found);
  }
  // When no template got past the line's start, the message is a general one rather than one
  // naming a template.
  if (!nearest || nearest->furthest() <= begin) {
    throw ParseError{{lineNumber, static_cast<int>(begin) + 1},
                     std::string("no ") + kindName(kind) +
                         " of the extension begins like this (\"morvex menus\" lists them)"};
  }
  // The error is placed at `at`; `reach` only ranks the failures.
  const Location where{lineNumber, static_cast<int>(nearest->at) + 1};
  if (nearest->inHole) {
    throw ParseError{where, "in " + holeName(nearest->parameter) + " of " + quoted(nearestForm) +
                                ": " + nearest->why};
  }
  throw ParseError{where, std::string("no ") + kindName(kind) + " reads like this; the nearest, " +
                              quoted(nearestForm) + ", " + nearest->why};
}

} // namespace morvex::emulator
