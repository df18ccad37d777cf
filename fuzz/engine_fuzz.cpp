// Plays two objects that share the globals through the routine tables, as a host would,
// and checks after every input that both are at rest and nothing is left behind.
#include "editor/event_infos.h"
#include "runtime/routine_tables.h"
#include "runtime/run_object.h"
#include "tests/support/failing_allocator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

using morvex::editor::EventKind;
using morvex::host::HostWord;
using morvex::runtime::RunObject;
using morvex::tests::CountedScope;

// An input: an options byte (verify names, loop until return, fail one allocation), the
// allocation to fail, then scripts of routines by code with their parameters. The first
// script runs at the top; the others are the event lines of "On Function" f and g, "On
// Error", "On Creation" and "On Destruction", which run further routines to any depth.
// After the input both objects must be at rest and hold exactly the instances whose
// creation event ran and whose destruction event did not; LeakSanitizer sees the rest.
//
// The event lines of an input: the top-level script, then one body per raised condition.
enum Script { kMain, kBodyF, kBodyG, kOnError, kOnCreation, kOnDestruction, kScripts };

// A byte of this value between ops closes the current script, and the ops that follow go into the
// next script in Script order.
constexpr std::uint8_t kScriptEnd = 0xFF;
constexpr int kMaxDepth = 10;        // nesting of raised events
// runScript counts each op and raised counts each event against this one budget, which is shared
// by all scripts of an input.
constexpr int kMaxSteps = 600;       // routines run and events raised
constexpr int kMaxRaisesAfter = 200; // raises after the budget, before the loop is unwound
// The index into the action table that raised calls for an On Function that arrives past the
// limits, so that the object sees its function return.
constexpr int kReturnVoidCode = 10;

// A text parameter is picked by a byte modulo 16, so the null last entry also reaches the
// routines; "f" and "g" match the function names that editFor declares.
const std::array<const char *, 16> kTexts = {
    "",     "a",           "b",
    "f",    "g",           "m",
    "n",    "p1",          "x",
    "A",    "1,2.5,three", "a\\,b\\\\",
    ",",    "\\",          "a text long enough to live in its own block",
    nullptr};
// A pick byte with its top bit clear selects from this table; one with the top bit set gives its
// low seven bits instead.
const std::array<std::int32_t, 16> kNumbers = {-1,
                                               0,
                                               1,
                                               2,
                                               3,
                                               4,
                                               5,
                                               10,
                                               11,
                                               12,
                                               -7,
                                               255,
                                               65536,
                                               std::numeric_limits<std::int32_t>::max(),
                                               std::numeric_limits<std::int32_t>::min(),
                                               7};

// Thrown by the event service to unwind a body that can never end; the routine guard the
// host called catches it.
struct EndlessLoop {};

// One routine's parameters as the host evaluated them.
struct Param {
  // Points either into kTexts or at a literal in raised, so it outlives every frame that holds it.
  const char *text = nullptr;
  std::int32_t number = 0;
  bool isText = false;
};
struct ParamFrame {
  std::vector<Param> params;
  // The index of the parameter that the next sequential fetch returns; fetchFirst resets it to
  // zero.
  std::size_t next = 0;
};

struct Op {
  int object = 0;
  EventKind kind = EventKind::action;
  // Already reduced below the record count of the kind's table, so it indexes the routine tables
  // directly.
  int code = 0;
  std::vector<Param> params;
};

// The static callbacks reach the host only through active_, so only one Host may exist at a time.
class Host {
public:
  Host(const std::uint8_t *data, std::size_t size);
  ~Host();
  void play();

private:
  static HostWord MORVEX_CALL generateEvent(morvex::host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchAction(morvex::host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchActionFloat(morvex::host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchFirst(morvex::host::ObjectHeader *, HostWord, HostWord);
  static HostWord MORVEX_CALL fetchNext(morvex::host::ObjectHeader *, HostWord, HostWord);

  void parse(const std::uint8_t *data, std::size_t size);
  void runScript(int script);
  void runOp(const Op &op);
  void raised(RunObject &object, HostWord code);
  HostWord fetch(bool asFloat);
  int indexOf(const morvex::host::ObjectHeader *header) const;
  void checkAtRest(RunObject &object, int index) const;

  static Host *active_;
  morvex::host::RunHeader runHeader_{};
  std::vector<std::uint8_t> edit_;
  // Raw zeroed blocks sized for RunObject, whose header gets runHeader set before createRunObject
  // sees them; the destructor frees them after destroying the objects.
  std::array<void *, 2> blocks_{};
  std::array<RunObject *, 2> objects_{};
  std::array<std::vector<Op>, kScripts> scripts_;
  // One frame per routine call in progress; runOp and raised push and pop them in nested order, so
  // back() is always the routine that is currently fetching.
  std::vector<ParamFrame> frames_;
  // Counted per object, even past the limits; at rest, creations minus destructions must equal the
  // object's instance count.
  std::array<int, 2> creations_{};
  std::array<int, 2> destructions_{};
  // Zero leaves allocations alone; otherwise the counted allocation with this number fails while
  // the main script runs.
  std::uint64_t failAt_ = 0;
  int steps_ = 0;
  int depth_ = 0;
  // Raises seen after the limits were hit; once there are more than kMaxRaisesAfter, the body is
  // unwound by throwing EndlessLoop.
  int raisesAfter_ = 0;
};

Host *Host::active_ = nullptr;

// The buffer is at least the size of EditStructure, while its size field records the computed
// size; the one-byte names f, g, m and n fill consecutive entries after the head.
std::vector<std::uint8_t> editFor(bool verify, bool loop) {
  const char *names[] = {"f", "g", "m", "n"};
  const std::size_t size = morvex::host::editStructureSize(2, 2);
  std::vector<std::uint8_t> bytes(std::max(size, sizeof(morvex::host::EditStructure)), 0);
  auto *edit = reinterpret_cast<morvex::host::EditStructure *>(bytes.data());
  edit->size = static_cast<std::uint32_t>(size);
  edit->version = morvex::host::kEditVersion;
  edit->verifyFunctionNames = verify ? 1 : 0;
  edit->loopUntilReturn = loop ? 1 : 0;
  edit->functionCount = 2;
  edit->memberCount = 2;
  std::uint8_t *entry = bytes.data() + morvex::host::kEditHeadSize;
  for (const char *name : names) {
    std::memcpy(entry, name, 1);
    entry += morvex::host::kNameEntrySize;
  }
  return bytes;
}

Host::Host(const std::uint8_t *data, std::size_t size) {
  active_ = this;
  runHeader_.GenerateEvent = generateEvent;
  runHeader_.FetchActionParam = fetchAction;
  runHeader_.FetchActionParamFloat = fetchActionFloat;
  runHeader_.FetchFirstExpressionParam = fetchFirst;
  runHeader_.FetchNextExpressionParam = fetchNext;
  // Byte 0 holds the options: 1 verifies names, 2 loops until return and 4 fails an allocation.
  // For example, bytes 04 05 01 give failAt_ = 1 + 5 + 256 = 262.
  const std::uint8_t options = size > 0 ? data[0] : 0;
  if ((options & 4) != 0 && size > 2) {
    failAt_ = 1 + data[1] + 256u * (data[2] & 3); // 1 to 1024
  }
  edit_ = editFor((options & 1) != 0, (options & 2) != 0);
  // Bytes 1 and 2 are skipped even when option 4 is off, so the scripts always start at byte 3; an
  // input shorter than three bytes has no ops.
  parse(data + std::min<std::size_t>(size, 3), size - std::min<std::size_t>(size, 3));
  for (std::size_t i = 0; i < 2; ++i) {
    blocks_[i] = ::operator new(sizeof(RunObject));
    std::memset(blocks_[i], 0, sizeof(RunObject));
    auto *header = static_cast<morvex::host::ObjectHeader *>(blocks_[i]);
    header->runHeader = &runHeader_;
    objects_[i] = morvex::runtime::createRunObject(
        header, reinterpret_cast<const morvex::host::EditStructure *>(edit_.data()));
  }
}

Host::~Host() {
  for (std::size_t i = 0; i < 2; ++i) {
    morvex::runtime::destroyRunObject(objects_[i]);
    ::operator delete(blocks_[i]);
  }
  // Once both objects are destroyed, none may remain.
  if (morvex::runtime::runObjectCount() != 0) {
    std::abort();
  }
  active_ = nullptr;
}

// An op is a head byte, whose bit 0 picks the object and (head >> 1) % 3 the kind, then a code
// byte taken modulo the table's record count, then one pick byte per parameter; missing bytes read
// as 0. For example, head 0x03 gives object 1 and an action.
void Host::parse(const std::uint8_t *data, std::size_t size) {
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  int script = kMain;
  while (at < size) {
    const std::uint8_t head = next();
    if (head == kScriptEnd) {
      // After the sixth end byte, the remaining bytes are ignored.
      if (++script == kScripts) {
        return;
      }
      continue;
    }
    Op op;
    op.object = head & 1;
    const int kind = (head >> 1) % 3;
    op.kind = kind == 0   ? EventKind::condition
              : kind == 1 ? EventKind::action
                          : EventKind::expression;
    const auto table = morvex::editor::eventTable(op.kind);
    op.code = next() % table.recordCount;
    const auto record = morvex::editor::findRecord(op.kind, op.code);
    for (std::size_t i = 0; record && i < record->parameterCount(); ++i) {
      const std::uint16_t type = record->parameterType(i);
      const bool text =
          type == morvex::editor::kStringParam ||
          (op.kind == EventKind::expression && type == morvex::editor::kStringArgument);
      const std::uint8_t pick = next();
      Param param;
      param.isText = text;
      if (text) {
        param.text = kTexts[pick % kTexts.size()];
      } else {
        // For example, pick 0x85 gives 5, while pick 0x05 gives kNumbers[5], which is 4.
        param.number = (pick & 0x80) != 0 ? pick & 0x7F : kNumbers[pick % kNumbers.size()];
      }
      op.params.push_back(param);
    }
    scripts_[static_cast<std::size_t>(script)].push_back(std::move(op));
  }
}

void Host::play() {
  // The failure is armed only around the main script and disarmed before the checks run.
  morvex::tests::failCountedAllocation(failAt_);
  runScript(kMain);
  morvex::tests::failCountedAllocation(0);
  for (std::size_t i = 0; i < 2; ++i) {
    checkAtRest(*objects_[i], static_cast<int>(i));
  }
}

void Host::runScript(int script) {
  for (const Op &op : scripts_[static_cast<std::size_t>(script)]) {
    // Once the budget is spent, the rest of this script is skipped.
    if (++steps_ > kMaxSteps) {
      return;
    }
    runOp(op);
  }
}

void Host::runOp(const Op &op) {
  RunObject &object = *objects_[static_cast<std::size_t>(op.object)];
  // The frame must be in place before the call so that the fetch callbacks can hand out this op's
  // parameters.
  frames_.push_back({op.params, 0});
  // Conditions and actions also receive their first two parameters as direct words, with 0 for a
  // parameter the op lacks.
  const auto word = [&](std::size_t i) -> HostWord {
    if (i >= op.params.size()) {
      return 0;
    }
    const Param &param = op.params[i];
    return param.isText ? reinterpret_cast<HostWord>(param.text) : param.number;
  };
  HostWord answer = 0;
  {
    // The routine call runs inside a scope opened with true, and each callback reopens one with
    // false around the host's own work.
    const CountedScope extension(true);
    const auto index = static_cast<std::size_t>(op.code);
    switch (op.kind) {
    case EventKind::condition:
      answer = morvex::runtime::conditionTable()[index](&object, word(0), word(1));
      break;
    case EventKind::action:
      answer = morvex::runtime::actionTable()[index](&object, word(0), word(1));
      break;
    case EventKind::expression:
      // Cleared first so that a string flag left by an earlier expression cannot mark this answer
      // as text.
      object.hostFlags = 0;
      answer = morvex::runtime::expressionTable()[index](
          &object, 1000 + static_cast<HostWord>(frames_.size()));
      if ((object.hostFlags & morvex::host::kStringResult) != 0) {
        // A string result is a zero-terminated text that the object owns.
        volatile std::size_t length = std::strlen(reinterpret_cast<const char *>(answer));
        (void)length;
      }
      break;
    }
  }
  frames_.pop_back();
  // A condition must answer exactly 0 or 1 and an action 0; any other answer aborts the input.
  if (op.kind == EventKind::condition && answer != 0 && answer != 1) {
    std::abort();
  }
  if (op.kind == EventKind::action && answer != 0) {
    std::abort();
  }
}

int Host::indexOf(const morvex::host::ObjectHeader *header) const {
  for (std::size_t i = 0; i < 2; ++i) {
    if (objects_[i] == header) {
      return static_cast<int>(i);
    }
  }
  // An event for a header that is neither object aborts the input.
  std::abort();
}

void Host::raised(RunObject &object, HostWord code) {
  const int index = indexOf(&object);
  if (code == morvex::host::kOnCreation) {
    ++creations_[static_cast<std::size_t>(index)];
  } else if (code == morvex::host::kOnDestruction) {
    ++destructions_[static_cast<std::size_t>(index)];
  }
  // For example, with kMaxDepth of 10, an event raised from ten nested bodies runs no body.
  if (++steps_ > kMaxSteps || depth_ >= kMaxDepth) {
    // No line runs any more: a body is answered with the return action, and one that can
    // never return is unwound.
    if (++raisesAfter_ > kMaxRaisesAfter) {
      throw EndlessLoop{};
    }
    if (code == morvex::host::kOnFunction) {
      // An empty frame, so the return action can fetch nothing.
      frames_.push_back({});
      morvex::runtime::actionTable()[kReturnVoidCode](&object, 0, 0);
      frames_.pop_back();
    }
    return;
  }
  ++depth_;
  switch (code) {
  case morvex::host::kOnFunction:
    // Condition 0 is asked with each name in turn, in a frame holding that name as its only
    // parameter, so one event can run both bodies.
    for (const char *name : {"f", "g"}) {
      frames_.push_back({{Param{name, 0, true}}, 0});
      const HostWord holds =
          morvex::runtime::conditionTable()[0](&object, reinterpret_cast<HostWord>(name), 0);
      frames_.pop_back();
      if (holds != 0) {
        runScript(name[0] == 'f' ? kBodyF : kBodyG);
      }
    }
    break;
  case morvex::host::kOnError:
    runScript(kOnError);
    break;
  case morvex::host::kOnCreation:
    runScript(kOnCreation);
    break;
  case morvex::host::kOnDestruction:
    runScript(kOnDestruction);
    break;
  default:
    // Any other event code aborts the input.
    std::abort();
  }
  --depth_;
}

HostWord Host::fetch(bool asFloat) {
  if (frames_.empty()) {
    std::abort();
  }
  ParamFrame &frame = frames_.back();
  // The frame must exist, and sequential fetches may not pass its last parameter; texts come back
  // as pointers and numbers as words or as float bits.
  if (frame.next >= frame.params.size()) {
    std::abort(); // the routine fetched more than its event line has
  }
  const Param &param = frame.params[frame.next++];
  if (param.isText) {
    return reinterpret_cast<HostWord>(param.text);
  }
  return asFloat ? morvex::host::wordFromFloat(static_cast<float>(param.number)) : param.number;
}

HostWord MORVEX_CALL Host::generateEvent(morvex::host::ObjectHeader *header, HostWord code,
                                         HostWord) {
  const CountedScope hostSide(false);
  active_->raised(*static_cast<RunObject *>(header), code);
  return 0;
}

HostWord MORVEX_CALL Host::fetchAction(morvex::host::ObjectHeader *, HostWord mode, HostWord) {
  const CountedScope hostSide(false);
  return active_->fetch(mode == morvex::host::kFetchFloat);
}

HostWord MORVEX_CALL Host::fetchActionFloat(morvex::host::ObjectHeader *, HostWord index,
                                            HostWord) {
  const CountedScope hostSide(false);
  // Reads by index without moving next; an index out of range or a text parameter aborts the
  // input.
  ParamFrame &frame = active_->frames_.back();
  if (index < 0 || static_cast<std::size_t>(index) >= frame.params.size() ||
      frame.params[static_cast<std::size_t>(index)].isText) {
    std::abort();
  }
  return morvex::host::wordFromFloat(
      static_cast<float>(frame.params[static_cast<std::size_t>(index)].number));
}

HostWord MORVEX_CALL Host::fetchFirst(morvex::host::ObjectHeader *, HostWord, HostWord) {
  const CountedScope hostSide(false);
  // Restarts the frame at its first parameter before fetching.
  active_->frames_.back().next = 0;
  return active_->fetch(false);
}

HostWord MORVEX_CALL Host::fetchNext(morvex::host::ObjectHeader *, HostWord, HostWord) {
  const CountedScope hostSide(false);
  return active_->fetch(false);
}

// Between the host's calls: no call or event running, the object's own local list, no busy
// instance, and exactly the instances whose creation event ran and destruction did not.
void Host::checkAtRest(RunObject &object, int index) const {
  const bool rest = object.returnType == morvex::runtime::kNoFunction &&
                    object.currentInstance == object.noInstance() && !object.currentFunctionName &&
                    object.localVariables && object.parameterCount == 0 && object.loopNumber == 0 &&
                    object.functionReturned == 0 && object.errorCode == 0;
  if (!rest) {
    std::abort();
  }
  // A default of noInstance counts as found; otherwise the default must be one of the listed
  // instances, each of which must be idle and hold memberCount values.
  bool defaultFound = object.defaultInstance == object.noInstance();
  for (auto *at = object.instances.first(); at != object.instances.end(); at = at->next) {
    if (at->instanceBusy != 0 || at->valueCount() != object.memberCount) {
      std::abort();
    }
    defaultFound = defaultFound || at == object.defaultInstance;
  }
  const auto i = static_cast<std::size_t>(index);
  // For example, two creations and one destruction must leave exactly one instance.
  if (!defaultFound || object.instances.size() != creations_[i] - destructions_[i]) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // A fresh Host for each input; its destructor checks that no object remains.
  Host host(data, size);
  host.play();
  return 0;
}
