// Parameter lists: finding separators outside escapes, escaping and unescaping items,
// binding a list as p1 ... pN, and the two expressions that escape and unescape texts.
#include "runtime/parameters.h"

#include "runtime/host_services.h"
#include "runtime/number_text.h"
#include "runtime/routines.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace morvex::runtime {
namespace {

constexpr char kEscape = '\\';
constexpr char kSeparator = ',';

// Writes the decimal digits of `number` and a terminating zero at `at`, which has room for
// twelve characters.
void writeDecimal(char *at, std::int32_t number) {
  *std::to_chars(at, at + 11, number).ptr = '\0';
}

} // namespace

std::string escapeText(const char *text) {
  if (!text) {
    return {};
  }
  const std::size_t length = std::strlen(text);
  std::string escaped;
  escaped.reserve(length); // more only when it holds signs to escape
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == kEscape || text[i] == kSeparator) {
      escaped += kEscape;
    }
    escaped += text[i];
  }
  return escaped;
}

void unescapeText(std::string &text) {
  std::size_t write = 0;
  for (std::size_t read = 0; read < text.size(); ++read) {
    if (text[read] == kEscape) {
      ++read; // drop the backslash, keep what follows (nothing at the very end)
      if (read == text.size()) {
        break;
      }
    }
    text[write++] = text[read];
  }
  text.resize(write);
}

std::int32_t bindParameters(const char *list, VariableList &variables) {
  if (!list || *list == '\0') {
    return 0;
  }
  std::size_t start = 0;
  std::int32_t count = 0;
  char name[16] = "p";
  for (;;) {
    // The item runs to the first separator outside escapes, or to the end of the list.
    std::size_t stop = start;
    bool escaped = false;
    while (list[stop] != '\0' && list[stop] != kSeparator) {
      if (list[stop] == kEscape) {
        escaped = true;
        stop += list[stop + 1] != '\0' ? 2 : 1;
      } else {
        ++stop;
      }
    }
    ++count;
    writeDecimal(name + 1, count);
    // A record the list kept from an earlier call, when it has one: nothing to allocate.
    auto record = variables.reusedRecord(name);
    Value &value = record->value;
    // Both numbers are read from the raw item, escapes and all, in place: the separator or
    // the end after it stops a number as the end of a copy would.
    readNumbers(list + start, value.intValue, value.floatValue);
    value.stringValue.append(list + start, stop - start); // to the record's empty text
    if (escaped) {
      unescapeText(value.stringValue);
    }
    variables.insertOrReplace(std::move(record));
    if (list[stop] == '\0' || count == std::numeric_limits<std::int32_t>::max()) {
      return count;
    }
    start = stop + 1;
  }
}

namespace {

// Keeps `result` as the latest escape result: the previous one is released, the latest
// becomes the previous (its text keeps its address), and the new text is handed out,
// owned by the object until two more evaluations have run.
HostWord keepStringResult(RunObject &object, std::string result) {
  auto latest = std::make_unique<std::string>(std::move(result));
  object.previousStringResult = std::move(object.stringResult);
  object.stringResult = std::move(latest);
  return textResult(*object.stringResult);
}

} // namespace

HostWord formatString(RunObject &object, HostWord cookie) {
  const char *text = fetchFirstExpressionText(object, cookie);
  markStringResult(object); // before anything can fail: a failure gives the empty text
  return keepStringResult(object, escapeText(text));
}

HostWord unformatString(RunObject &object, HostWord cookie) {
  const char *text = fetchFirstExpressionText(object, cookie);
  markStringResult(object);
  std::string result = text ? text : "";
  unescapeText(result);
  return keepStringResult(object, std::move(result));
}

} // namespace morvex::runtime
