// The run-time block of one object: the host's header, then the extension's fields.
#ifndef MORVEX_RUNTIME_RUN_OBJECT_H
#define MORVEX_RUNTIME_RUN_OBJECT_H

#include "host/contract.h"
#include "runtime/name_list.h"
#include "runtime/name_table.h"
#include "runtime/records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvex::runtime {

using InstanceList = NameList<InstanceRecord>;
using VariableList = NameList<VariableRecord>;

inline constexpr std::int32_t kSlotCount = 11; // return slots 0 to 10

// Emptied local-variable lists an object keeps for the next calls and events (one per depth
// of nesting, up to this depth), and what each keeps of its own: so calls and events in the
// steady state allocate nothing, and an object's memory does not grow with the calls it has
// finished.
inline constexpr std::size_t kKeptLocalLists = 64;
inline constexpr std::int32_t kKeptRecordsPerList = 8;
inline constexpr std::size_t kKeptBucketsPerList = 64;
// Destroyed instances' records an object keeps for the next instances it creates.
inline constexpr std::int32_t kKeptInstances = 8;

// Return types, as the author numbers them; kNoFunction while no function is running.
inline constexpr std::int32_t kNoFunction = -1;
inline constexpr std::int32_t kReturnVoid = 0;
inline constexpr std::int32_t kReturnInteger = 1;
inline constexpr std::int32_t kReturnFloat = 2;
inline constexpr std::int32_t kReturnString = 3;

// The host allocates the block and fills the ObjectHeader base; createRunObject builds the
// rest in place and destroyRunObject takes it down. Records that currentInstance and
// defaultInstance refer to belong to `instances`; its end marker stands for "none".
struct RunObject : host::ObjectHeader {
  RunObject(const host::ObjectHeader &hostPart, const host::EditStructure *edit);
  ~RunObject();
  RunObject(const RunObject &) = delete;
  RunObject &operator=(const RunObject &) = delete;

  InstanceRecord *noInstance() { return instances.end(); }

  InstanceList instances;
  std::int32_t functionCount = 0;
  std::vector<NameEntry> functionNames;
  std::int32_t memberCount = 0;
  std::vector<NameEntry> memberNames;
  // Where each declared name is in the two tables above.
  NameTableIndex functionIndex;
  NameTableIndex memberIndex;
  std::uint8_t verifyFunctionNames = 0;
  std::uint8_t loopUntilReturn = 0;
  std::uint8_t loopRequested = 0;
  // The object's own local variables, in force outside calls and events.
  VariableList ownLocalVariables;
  // The list in force: ownLocalVariables, or the running call's or event's in frameLocalLists.
  VariableList *localVariables = &ownLocalVariables;
  // The running function's name, owned by its call frame and valid while the frame runs; null
  // outside calls and after a return.
  const std::string *currentFunctionName = nullptr;
  InstanceRecord *currentInstance;
  InstanceRecord *defaultInstance;
  std::int32_t errorCode = 0;
  std::int32_t expressionErrorCode = 0;
  std::uint8_t functionReturned = 0;
  std::int32_t returnType = kNoFunction;
  std::int32_t parameterCount = 0;
  std::int32_t loopNumber = 0;
  Value returnValue; // an empty string stands for "no string"
  std::array<std::int32_t, kSlotCount> slotIntegers{};
  std::array<float, kSlotCount> slotFloats{};
  std::array<std::string, kSlotCount> slotStrings; // "" reads as the empty string
  // The latest FormatString$/UnformatString$ result and the one before it, or none. Held
  // on the heap so that a text handed to the host keeps its address when it moves from
  // the one field to the other.
  std::unique_ptr<std::string> stringResult;
  std::unique_ptr<std::string> previousStringResult;
  // The local-variable lists of the running calls and events, one per depth of nesting,
  // the outermost first: frameDepth of them are in use, the rest are kept empty (at most
  // kKeptLocalLists lists in all once the frames beyond that depth have ended).
  std::vector<std::unique_ptr<VariableList>> frameLocalLists;
  std::size_t frameDepth = 0;
};

// Adds the list enterLocalList takes at a depth never reached before. May throw.
void addFrameLocalList(RunObject &object);

// The empty local-variable list of a call or event starting one depth below the running
// one: kept from an earlier frame, or new. Owned by the object; the caller uses it until it
// calls leaveLocalList. May throw; then nothing changed.
inline VariableList &enterLocalList(RunObject &object) {
  if (object.frameDepth == object.frameLocalLists.size()) {
    addFrameLocalList(object);
  }
  return *object.frameLocalLists[object.frameDepth++];
}

// Ends `list`, the deepest frame's list: emptied and kept for a later frame at its depth, or
// destroyed beyond kKeptLocalLists. Never fails.
inline void leaveLocalList(RunObject &object, VariableList &list) noexcept {
  if (--object.frameDepth < kKeptLocalLists) {
    list.clearKeeping(kKeptRecordsPerList, kKeptBucketsPerList);
  } else {
    object.frameLocalLists.pop_back(); // the frames deeper than this one have ended
  }
}

// The process-wide global variables, shared by every live RunObject; they exist while
// at least one does. The reference is valid until the last RunObject is destroyed.
VariableList &globalVariables();
std::int32_t runObjectCount();

// Builds a RunObject in the host's block (which starts with a filled ObjectHeader) from
// the stored edit structure, and takes it down again. `block` must be at least
// sizeof(RunObject) bytes.
RunObject *createRunObject(host::ObjectHeader *block, const host::EditStructure *edit);
void destroyRunObject(RunObject *object);

// The RunObject whose header the host hands to a routine.
inline RunObject &runObjectOf(host::ObjectHeader *header) {
  return *static_cast<RunObject *>(header);
}

} // namespace morvex::runtime

#endif
