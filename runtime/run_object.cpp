// Creation and destruction of run-time objects, and the global variables they share.
#include "runtime/run_object.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace morvex::runtime {
namespace {

std::unique_ptr<VariableList> gGlobalVariables;
std::int32_t gRunObjectCount = 0;

// Copies `count` stored 26-byte entries starting at `from`. A stored entry comes from a
// game file and may lack its terminating zero: the copy is always terminated.
std::vector<NameEntry> copyNames(const char *from, std::int32_t count) {
  std::vector<NameEntry> names(static_cast<std::size_t>(count));
  for (auto &entry : names) {
    std::memcpy(entry.text, from, host::kNameEntrySize);
    entry.text[host::kNameEntrySize - 1] = '\0';
    from += host::kNameEntrySize;
  }
  return names;
}

} // namespace

RunObject::RunObject(const host::ObjectHeader &hostPart, const host::EditStructure *edit)
    : host::ObjectHeader(hostPart), currentInstance(instances.end()),
      defaultInstance(instances.end()) {
  if (edit) {
    const host::NameCounts counts = host::readableCounts(*edit);
    const char *names = edit->names;
    functionCount = counts.functions;
    functionNames = copyNames(names, functionCount);
    memberCount = counts.members;
    memberNames = copyNames(names + host::kNameEntrySize * static_cast<std::size_t>(functionCount),
                            memberCount);
    functionIndex.build(functionNames);
    memberIndex.build(memberNames);
    verifyFunctionNames = edit->verifyFunctionNames;
    loopUntilReturn = edit->loopUntilReturn;
  }
  if (!gGlobalVariables) {
    gGlobalVariables = std::make_unique<VariableList>();
  }
  ++gRunObjectCount; // counted only once nothing more can fail
}

RunObject::~RunObject() {
  if (--gRunObjectCount == 0) {
    gGlobalVariables.reset();
  }
}

void addFrameLocalList(RunObject &object) {
  auto list = std::make_unique<VariableList>();
  object.frameLocalLists.push_back(std::move(list));
}

VariableList &globalVariables() {
  return *gGlobalVariables;
}

std::int32_t runObjectCount() {
  return gRunObjectCount;
}

RunObject *createRunObject(host::ObjectHeader *block, const host::EditStructure *edit) {
  const host::ObjectHeader hostPart = *block;
  return new (block) RunObject(hostPart, edit);
}

void destroyRunObject(RunObject *object) {
  object->~RunObject();
}

} // namespace morvex::runtime
