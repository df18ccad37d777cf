// The routine tables: every routine of routines.h beside the host's code for it, behind an
// adapter that gives it the host's calling convention and finds the RunObject behind the
// host's header.
#include "runtime/routine_tables.h"

#include "host/boundary.h"
#include "runtime/host_services.h"
#include "runtime/routines.h"

#include <array>

namespace morvex::runtime {
namespace {

// What a routine that failed answers the host.
constexpr auto kNothing = [] { return HostWord{0}; };

// Wraps a condition for the host: the routine's bool becomes 1 or 0, and when the call fails the
// kNothing fallback answers 0, which the host reads as false.
template <bool (*Routine)(RunObject &, HostWord, HostWord)>
HostWord MORVEX_CALL condition(host::ObjectHeader *object, HostWord first, HostWord second) {
  return host::callGuarded(
      [&]() -> HostWord { return Routine(runObjectOf(object), first, second) ? 1 : 0; }, kNothing);
}

// Wraps an action: it answers 0 whether the routine ran to its end or failed, since an action
// gives the host nothing.
template <void (*Routine)(RunObject &, HostWord, HostWord)>
HostWord MORVEX_CALL action(host::ObjectHeader *object, HostWord first, HostWord second) {
  return host::callGuarded(
      [&]() -> HostWord {
        Routine(runObjectOf(object), first, second);
        return 0;
      },
      kNothing);
}

template <HostWord (*Routine)(RunObject &, HostWord)>
HostWord MORVEX_CALL expression(host::ObjectHeader *object, HostWord cookie) {
  // Found outside the guarded call so that the fallback can read the flags the routine set: once
  // kStringResult is in hostFlags, a failure answers the static empty text rather than 0, so the
  // host still gets a text pointer; a number expression that fails answers 0.
  RunObject &run = runObjectOf(object);
  // A string expression marks its result before anything can fail: it gives the empty text.
  return host::callGuarded(
      [&]() -> HostWord { return Routine(run, cookie); },
      [&] { return (run.hostFlags & host::kStringResult) != 0 ? emptyTextResult() : 0; });
}

// One entry of a table: the code the host calls the routine by, beside the routine.
template <HostWord Code, auto Routine>
struct At {
  // Both are static constexpr so the table builders can read an entry's code and routine from its
  // type alone, with no object made.
  static constexpr HostWord code = Code;
  static constexpr auto routine = Routine;
};

// True when the entries' codes are 0, 1, 2... in order.
template <class... Entries>
constexpr bool inCodeOrder() {
  // The fold checks each entry's code against the counter in pack order, raising it after each
  // test; && stops at the first mismatch, and an empty pack gives true. Codes 0, 1, 3 fail at the
  // third entry, which is compared with 2.
  HostWord expected = 0;
  return ((Entries::code == expected++) && ...);
}

// A table of the given routines behind their adapters, and the null entry after them.
// Every entry but the last is an adapter's address, so only the order and the count need
// checking.
template <class... Entries>
constexpr std::array<host::ConditionRoutine, sizeof...(Entries) + 1> conditions() {
  // A table is indexed by host code, so an entry out of order or a gap in the codes stops the
  // build here rather than sending the host to the wrong routine.
  static_assert(inCodeOrder<Entries...>());
  // Each entry instantiates the adapter for its routine, so the table holds only function
  // addresses; the array is one longer than the pack for the closing null.
  return {condition<Entries::routine>..., nullptr};
}
template <class... Entries>
constexpr std::array<host::ActionRoutine, sizeof...(Entries) + 1> actions() {
  static_assert(inCodeOrder<Entries...>());
  return {action<Entries::routine>..., nullptr};
}
template <class... Entries>
constexpr std::array<host::ExpressionRoutine, sizeof...(Entries) + 1> expressions() {
  static_assert(inCodeOrder<Entries...>());
  return {expression<Entries::routine>..., nullptr};
}

// Three codes share alwaysTrue, so condition<alwaysTrue> is instantiated once and those three
// entries hold the same adapter address.
constexpr auto kConditions =
    conditions<At<host::kOnFunction, onFunction>, At<host::kOnError, alwaysTrue>,
               At<host::kOnCreation, alwaysTrue>, At<host::kOnDestruction, alwaysTrue>>();

// clang-format off
constexpr auto kActions = actions<
    At<host::action::kCallFunctionForInstance, callFunctionForInstance>,
    At<host::action::kSetMemberInteger, setMemberInteger>,
    At<host::action::kSetMemberFloat, setMemberFloat>,
    At<host::action::kSetMemberString, setMemberString>,
    At<host::action::kCallFunctionForCurrent, callFunctionForCurrent>,
    At<host::action::kSetCurrentMemberInteger, setCurrentMemberInteger>,
    At<host::action::kSetCurrentMemberFloat, setCurrentMemberFloat>,
    At<host::action::kSetCurrentMemberString, setCurrentMemberString>,
    At<host::action::kCreateInstance, createInstance>,
    At<host::action::kDestroyInstance, destroyInstance>,
    At<host::action::kReturnVoid, returnVoid>,
    At<host::action::kReturnInteger, returnInteger>,
    At<host::action::kReturnFloat, returnFloat>,
    At<host::action::kReturnString, returnString>,
    At<host::action::kCreateGlobalVariable, createGlobalVariable>,
    At<host::action::kSetGlobalInteger, setGlobalInteger>,
    At<host::action::kSetGlobalFloat, setGlobalFloat>,
    At<host::action::kSetGlobalString, setGlobalString>,
    At<host::action::kCreateLocalVariable, createLocalVariable>,
    At<host::action::kSetLocalInteger, setLocalInteger>,
    At<host::action::kSetLocalFloat, setLocalFloat>,
    At<host::action::kSetLocalString, setLocalString>,
    At<host::action::kClearExpressionErrorCode, clearExpressionErrorCode>,
    At<host::action::kLoopCurrentFunction, loopCurrentFunction>,
    At<host::action::kSetDefaultInstance, setDefaultInstance>,
    At<host::action::kGenerateError, generateError>,
    At<host::action::kDestroyAllInstances, destroyAllInstances>,
    At<host::action::kCountAllSelected, countAllSelected>>();

constexpr auto kExpressions = expressions<
    At<host::expression::kIntegerSlot, integerSlot>,
    At<host::expression::kFloatSlot, floatSlot>,
    At<host::expression::kStringSlot, stringSlot>,
    At<host::expression::kIntOfInstance, intOfInstance>,
    At<host::expression::kFloatOfInstance, floatOfInstance>,
    At<host::expression::kStringOfInstance, stringOfInstance>,
    At<host::expression::kIntOfCurrInstance, intOfCurrInstance>,
    At<host::expression::kFloatOfCurrInstance, floatOfCurrInstance>,
    At<host::expression::kStringOfCurrInstance, stringOfCurrInstance>,
    At<host::expression::kGlobalInt, globalInt>,
    At<host::expression::kGlobalFloat, globalFloat>,
    At<host::expression::kGlobalString, globalString>,
    At<host::expression::kLocalInt, localInt>,
    At<host::expression::kLocalFloat, localFloat>,
    At<host::expression::kLocalString, localString>,
    At<host::expression::kFunctionLoopNumber, functionLoopNumber>,
    At<host::expression::kCurrentError, currentError>,
    At<host::expression::kFormatString, formatString>,
    At<host::expression::kUnformatString, unformatString>,
    At<host::expression::kGetInstanceName, getInstanceName>,
    At<host::expression::kGetReturnType, getReturnType>,
    At<host::expression::kExpressionError, expressionError>,
    At<host::expression::kNumberOfParameters, numberOfParameters>,
    At<host::expression::kObjectVersion, objectVersion>,
    At<host::expression::kCountSelected, countSelected>>();
// clang-format on

static_assert(kConditions.size() == kConditionTableSize);
// Each size counts the null entry, so a routine added to or dropped from a list must be matched in
// the declared table size, or the build stops.
static_assert(kActions.size() == kActionTableSize);
static_assert(kExpressions.size() == kExpressionTableSize);

} // namespace

// The array is a constant with static storage, so the span stays valid for the whole run; its
// fixed extent matches the size checked above.
std::span<const host::ConditionRoutine, kConditionTableSize> conditionTable() {
  return kConditions;
}

std::span<const host::ActionRoutine, kActionTableSize> actionTable() {
  return kActions;
}

// Like the other two tables, the span includes the closing null entry.
std::span<const host::ExpressionRoutine, kExpressionTableSize> expressionTable() {
  return kExpressions;
}

} // namespace morvex::runtime
