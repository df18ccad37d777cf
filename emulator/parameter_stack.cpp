// Parameter fetching for the running routine, with checks that the extension asks only
// for parameters its routine has, of the types its record gives.
#include "emulator/parameter_stack.h"

namespace morvex::emulator {

std::string routineName(const ParameterFrame &frame) {
  if (frame.routine == nullptr) {
    return "a routine";
  }
  return std::string(kindName(frame.routine->kind)) + " \"" + frame.routine->display + "\"";
}

// A text becomes the address of the characters held inside `value` itself, so the pointer stays
// valid only while that Value lives unchanged. A number goes through toFloat and its bit pattern
// when `asFloat` is set, otherwise through toInteger.
host::HostWord wordOf(const Value &value, bool asFloat) {
  if (const auto *text = std::get_if<std::string>(&value)) {
    return reinterpret_cast<host::HostWord>(text->c_str());
  }
  if (asFloat) {
    return host::wordFromFloat(toFloat(value));
  }
  return toInteger(value);
}

// Action services accept any running routine that is not an expression, so a condition may fetch
// with them too. Expression services accept only an expression. A frame with no routine record
// takes `kind` as its running kind, so its check always passes.
ParameterFrame *ParameterStack::top(RoutineKind kind, const char *service, std::string &fault) {
  if (frames_.empty()) {
    fault = std::string(service) + " was called while no routine runs";
    return nullptr;
  }
  ParameterFrame *frame = frames_.back();
  const RoutineKind running = frame->routine ? frame->routine->kind : kind;
  const bool fits = kind == RoutineKind::Expression ? running == RoutineKind::Expression
                                                    : running != RoutineKind::Expression;
  if (!fits) {
    fault = std::string(service) + " was called by " + routineName(*frame);
    return nullptr;
  }
  return frame;
}

ParameterFrame *ParameterStack::expressionTop(host::HostWord cookie, const char *service,
                                              std::string &fault) {
  ParameterFrame *frame = top(RoutineKind::Expression, service, fault);
  if (frame != nullptr && frame->cookie != cookie) {
    fault = routineName(*frame) + " passed " + service + " another value than the one it got";
    return nullptr;
  }
  return frame;
}

// Checks the bound first, then the type. Indexes are reported counting from 1: index 2 in a frame
// of two parameters gives "fetched parameter 3 ... but it has 2".
std::optional<host::HostWord> ParameterStack::take(ParameterFrame &frame, std::size_t index,
                                                   bool asFloat, bool wantsText,
                                                   const char *service, std::string &fault) {
  if (index >= frame.parameters().size()) {
    fault = routineName(frame) + " fetched parameter " + std::to_string(index + 1) + " with " +
            service + ", but it has " + std::to_string(frame.parameters().size());
    return std::nullopt;
  }
  const Value &value = frame.parameters()[index];
  if (isText(value) != wantsText) {
    fault = routineName(frame) + " fetched parameter " + std::to_string(index + 1) + " as " +
            (wantsText ? "a text" : "a number") + " with " + service + ", but it is " +
            (isText(value) ? "a text" : "a number");
    return std::nullopt;
  }
  return wordOf(value, asFloat);
}

// Gives up, leaving `next` untouched, when there is no routine record, when an expression runs,
// when `next` is past the end, or when a float is asked for a text. fetchAction then answers with
// its fault message. `next` advances only on success.
std::optional<host::HostWord> ParameterStack::fetchActionQuickly(host::HostWord mode) {
  if (frames_.empty()) {
    return std::nullopt;
  }
  ParameterFrame &frame = *frames_.back();
  const std::vector<Value> &values = frame.parameters();
  if (!frame.routine || frame.routine->kind == RoutineKind::Expression ||
      frame.next >= values.size() || (mode == host::kFetchFloat && isText(values[frame.next]))) {
    return std::nullopt;
  }
  return wordOf(values[frame.next++], mode == host::kFetchFloat);
}

std::optional<host::HostWord> ParameterStack::fetchFirstExpressionQuickly(host::HostWord type,
                                                                          host::HostWord cookie) {
  if (frames_.empty()) {
    return std::nullopt;
  }
  ParameterFrame &frame = *frames_.back();
  const std::vector<Value> &values = frame.parameters();
  // Requires a matching cookie and a first parameter of the requested type. `next` becomes 1 only
  // when the fetch succeeds.
  if (!frame.routine || frame.routine->kind != RoutineKind::Expression || frame.cookie != cookie ||
      values.empty() || isText(values[0]) != (type == host::kParamString)) {
    return std::nullopt;
  }
  frame.next = 1;
  return wordOf(values[0], false);
}

std::optional<host::HostWord> ParameterStack::fetchAction(host::HostWord mode, std::string &fault) {
  constexpr const char *kService = "FetchActionParam";
  ParameterFrame *frame = top(RoutineKind::Action, kService, fault);
  if (frame == nullptr) {
    return std::nullopt;
  }
  // `next` advances even when take then faults, so a failed sequential fetch still uses up its
  // place.
  const std::size_t index = frame->next++;
  if (mode == host::kFetchFloat) {
    return take(*frame, index, true, false, kService, fault);
  }
  // As-is: whatever the parameter is, a number or a text.
  const bool isTextParameter =
      index < frame->parameters().size() && isText(frame->parameters()[index]);
  return take(*frame, index, false, isTextParameter, kService, fault);
}

// Reads by position and leaves `next` alone, so it mixes freely with sequential fetches.
std::optional<host::HostWord> ParameterStack::fetchActionFloat(host::HostWord index,
                                                               std::string &fault) {
  constexpr const char *kService = "FetchActionParamFloat";
  ParameterFrame *frame = top(RoutineKind::Action, kService, fault);
  if (frame == nullptr) {
    return std::nullopt;
  }
  // A negative index is refused before take's size_t cast, where it would become a huge index. The
  // message counts from 1, so index -1 reads "parameter 0".
  if (index < 0) {
    fault = routineName(*frame) + " fetched parameter " + std::to_string(index + 1) + " with " +
            kService;
    return std::nullopt;
  }
  return take(*frame, static_cast<std::size_t>(index), true, false, kService, fault);
}

std::optional<host::HostWord> ParameterStack::fetchFirstExpression(host::HostWord type,
                                                                   host::HostWord cookie,
                                                                   std::string &fault) {
  constexpr const char *kService = "FetchFirstExpressionParam";
  ParameterFrame *frame = expressionTop(cookie, kService, fault);
  if (frame == nullptr) {
    return std::nullopt;
  }
  // `next` is reset to 1 before take, so later FetchNextExpressionParam calls continue from the
  // second parameter even when this fetch faults.
  frame->next = 1;
  return take(*frame, 0, false, type == host::kParamString, kService, fault);
}

std::optional<host::HostWord> ParameterStack::fetchNextExpression(host::HostWord type,
                                                                  host::HostWord cookie,
                                                                  std::string &fault) {
  constexpr const char *kService = "FetchNextExpressionParam";
  ParameterFrame *frame = expressionTop(cookie, kService, fault);
  if (frame == nullptr) {
    return std::nullopt;
  }
  // Frames start with `next` at 0, and only a first-parameter fetch sets it to 1. A 0 here
  // therefore means the first fetch never happened for this frame.
  if (frame->next == 0) {
    fault = routineName(*frame) + " called " + kService + " before FetchFirstExpressionParam";
    return std::nullopt;
  }
  const std::size_t index = frame->next++;
  return take(*frame, index, false, type == host::kParamString, kService, fault);
}

} // namespace morvex::emulator
