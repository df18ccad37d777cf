// `make bench`: every workload of the extension beside its Lua 5.4 twin in one process,
// ns per operation, the ratio to Lua, the growth with the number of names, memory per
// record and the host emulator's time on a deep recursion.
//
//   morvex_bench LIBRARY [EMULATOR SHEET] [--max N] [--only WORKLOAD]
#include "bench/host_standin.h"
#include "bench/lua_twin.h"
#include "bench/measure.h"
#include "bench/memory_reads.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace morvex::bench {
namespace {

// Routine codes, as the host knows them from the extension's tables.
constexpr int kOnFunction = 0;
// The action, condition and expression tables are separate, so codes repeat across them, as 0 does
// for kOnFunction, kCallForInstance and kIntegerSlot.
constexpr int kCallForInstance = 0;
constexpr int kCreateInstance = 8;
constexpr int kDestroyInstance = 9;
constexpr int kReturnInteger = 11;
constexpr int kCreateGlobal = 14;
constexpr int kSetGlobalInteger = 15;
constexpr int kCreateLocal = 18;
constexpr int kIntegerSlot = 0;
constexpr int kIntOfInstance = 3;
constexpr int kGlobalInt = 9;
constexpr int kLocalInt = 12;

// The numbers of names each scaling workload tries, in order; --max stops a series at the first
// size above it.
const std::vector<std::int64_t> kSizes = {10, 100, 1000, 10000, 100000};
std::int64_t gMaxNames = 100000;
const char *gOnly = nullptr; // run only the workloads whose function name holds this

HostWord text(const char *string) {
  return HostStandIn::text(string);
}

// A fixed pseudo-random sequence of indices below `size` (the same for both sides).
class Picks {
public:
  // A xorshift generator from a fixed nonzero seed; `size` must be positive, and each index is
  // taken modulo it.
  explicit Picks(std::int64_t size) : indices_(4096) {
    std::uint32_t state = 2463534242u;
    for (auto &index : indices_) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      index = static_cast<std::uint32_t>(state % static_cast<std::uint32_t>(size));
    }
  }
  std::uint32_t operator[](std::int64_t i) const {
    // Wraps at 4096, so a loop longer than that repeats the same picks.
    return indices_[static_cast<std::size_t>(i) & 4095];
  }

private:
  std::vector<std::uint32_t> indices_;
};

// The body of "double": its "On Function" line returns LocalInt("p1") * 2.
void doubleBody(HostStandIn &host, host::ObjectHeader *object) {
  // The lines run for every GenerateEvent with code kOnFunction, so the body first checks that the
  // function being called is "double".
  if (!host.condition(object, kOnFunction, text("double"))) {
    return;
  }
  const HostWord p1 = host.expression(object, kLocalInt, {text("p1")});
  // The callers check for 42 with p1 given as "21", and the result goes back through the
  // return-integer action.
  host.directAction(object, kReturnInteger, p1 * 2, 0);
}

// A body that returns 1 whatever the function (the event lines of every declared name).
void returnOne(HostStandIn &host, host::ObjectHeader *object) {
  host.directAction(object, kReturnInteger, 1, 0);
}

void check(bool holds, const char *what) {
  if (!holds) {
    std::fprintf(stderr, "wrong result: %s\n", what);
    std::exit(1);
  }
}

struct Report {
  // Counts the goals whose value exceeded their limit, for the summary in main.
  int goalsMissed = 0;

  void heading(const char *title) { std::printf("\n%s\n", title); }
  void row(const char *label, double extension, double lua) {
    // A Lua time of 0 means no twin was measured, and the ratio column is left blank.
    if (lua > 0) {
      std::printf("  %-44s %10.1f ns %10.1f ns  %6.2fx\n", label, extension, lua, extension / lua);
    } else {
      std::printf("  %-44s %10.1f ns %13s\n", label, extension, "-");
    }
  }
  void goal(const char *what, double value, double limit) {
    // A value equal to the limit still counts as met.
    const bool met = value <= limit;
    goalsMissed += met ? 0 : 1;
    std::printf("  goal: %-40s %8.2f (at most %.2f) %s\n", what, value, limit,
                met ? "met" : "NOT MET");
  }
};

void callRoundTrip(HostStandIn &host, LuaTwin &lua, Report &report) {
  report.heading("Call round trip: \"double\" with \"21\" for \"main\", IntegerSlot(0)   extension"
                 "        Lua  ratio");
  // One declared function, "double", without name verification; the lines are set before the
  // instance is created and cleared before the object goes.
  host::ObjectHeader *object = host.createObject({"double"}, {}, false);
  host.setEventLines(kOnFunction, doubleBody);
  host.directAction(object, kCreateInstance, text("main"), text(""));
  lua_State *L = lua.state();
  const Pair pair = medianPair(
      [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
          // The call names instance "main", function "double" and parameter text "21"; the result
          // is read back from IntegerSlot(0) inside the same timed loop.
          host.action(object, kCallForInstance, {text("main"), text("double"), text("21"), 1, 0});
          check(host.expression(object, kIntegerSlot, {0}) == 42, "double(21)");
        }
      },
      [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
          lua_getglobal(L, "double");
          lua_pushstring(L, "21");
          // double ignores this second argument.
          lua_pushstring(L, "abc");
          lua_call(L, 2, 1);
          check(lua_tointeger(L, -1) == 42, "lua double");
          lua_pop(L, 1);
        }
      });
  report.row("call round trip", pair.first, pair.second);
  // Met only when the extension's call costs no more than Lua's.
  report.goal("call round trip, ratio to Lua", pair.first / pair.second, 1.0);
  // The event lines belong to the host, not the object, so they stay set across objects until
  // cleared.
  host.setEventLines(kOnFunction, nullptr);
  host.destroyObject(object);
}

void globalSetGet(HostStandIn &host, LuaTwin &lua, Report &report) {
  report.heading("Global set + get, integer");
  host::ObjectHeader *object = host.createObject({}, {}, false);
  // Created once outside the timing, so each loop step measures one set and one get.
  host.directAction(object, kCreateGlobal, text("Score"), 0);
  lua_State *L = lua.state();
  const Pair pair = medianPair(
      [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
          host.directAction(object, kSetGlobalInteger, text("Score"), 7);
          check(host.expression(object, kGlobalInt, {text("Score")}) == 7, "GlobalInt");
        }
      },
      [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
          lua_pushinteger(L, 7);
          lua_setglobal(L, "Score");
          lua_getglobal(L, "Score");
          check(lua_tointeger(L, -1) == 7, "lua global");
          lua_pop(L, 1);
        }
      });
  report.row("set + get", pair.first, pair.second);
  host.destroyObject(object);
}

// Prints the growth of a series measured at kSizes; checks it against the goal. Lua's
// growth in the same run, when given, is printed beside it for comparison.
void growth(Report &report, const char *what, const std::vector<double> &series,
            const std::vector<double> &lua = {}) {
  // Entry 3 is N = 10,000 and entry 0 is N = 10, so a growth of 2.0 means a lookup among 10,000
  // costs at most twice one among 10; with --max below 10,000 there are too few entries and
  // nothing is checked.
  if (lua.size() >= 4) {
    std::printf("  Lua's growth: 10 -> 10,000 %.2f", lua[3] / lua[0]);
    if (lua.size() >= 5) {
      std::printf(", 10 -> 100,000 %.2f", lua[4] / lua[0]);
    }
    std::printf("\n");
  }
  if (series.size() >= 4) {
    report.goal((std::string(what) + ", 10 -> 10,000").c_str(), series[3] / series[0], 2.0);
  }
  if (series.size() >= 5) {
    report.goal((std::string(what) + ", 10 -> 100,000").c_str(), series[4] / series[0], 2.0);
  }
}

// For each size both sides build N instances, then time calls on instances picked at random.
void callRandomInstance(HostStandIn &host, LuaTwin &lua, Report &report) {
  report.heading("The call on a random instance among N");
  lua_State *L = lua.state();
  std::vector<double> series;
  std::vector<double> luaSeries;
  for (const std::int64_t size : kSizes) {
    if (size > gMaxNames) {
      break;
    }
    // A fresh object for each size, so the previous size's instances are gone.
    host::ObjectHeader *object = host.createObject({"double"}, {}, false);
    host.setEventLines(kOnFunction, doubleBody);
    const Picks picks(size);
    char name[32];
    lua.run("instances = {}");
    lua_getglobal(L, "instances");
    for (std::int64_t i = 0; i < size; ++i) {
      // Created in a scattered order, so that the sorted list is built out of order.
      const auto number = static_cast<std::uint32_t>((i * 7919) % size);
      // Since 7919 is odd and no multiple of 5, it shares no factor with any size here, so i *
      // 7919 % size visits each number below size once; for 10 the order is 0, 9, 8, 7 and so on.
      host.directAction(object, kCreateInstance, text(numberedName(name, "Inst", number)),
                        text(""));
      // Reuses the name just written into `name`: instances[name] becomes a table whose field
      // double is the global double.
      lua_newtable(L);
      lua_getglobal(L, "double");
      lua_setfield(L, -2, "double");
      lua_setfield(L, -2, name);
    }
    // Pops the instances table, leaving the stack as it was.
    lua_pop(L, 1);
    // Runs of 20 ms instead of the default 30.
    const Pair pair = medianPair(
        [&](std::int64_t count) {
          for (std::int64_t i = 0; i < count; ++i) {
            // Looks up "INST" where creation used "Inst", so the check passing relies on the
            // extension matching names without regard to case.
            host.action(
                object, kCallForInstance,
                {text(numberedName(name, "INST", picks[i])), text("double"), text("21"), 1, 0});
            check(host.expression(object, kIntegerSlot, {0}) == 42, "double on instance");
          }
        },
        [&](std::int64_t count) {
          for (std::int64_t i = 0; i < count; ++i) {
            lua_getglobal(L, "callOn");
            lua_pushstring(L, numberedName(name, "Inst", picks[i]));
            lua_pushstring(L, "21");
            lua_call(L, 2, 1);
            check(lua_tointeger(L, -1) == 42, "lua callOn");
            lua_pop(L, 1);
          }
        },
        20);
    report.row(("N = " + std::to_string(size)).c_str(), pair.first, pair.second);
    series.push_back(pair.first);
    luaSeries.push_back(pair.second);
    host.setEventLines(kOnFunction, nullptr);
    host.destroyObject(object);
    // Drops the instance tables so they become garbage before the next size.
    lua.run("instances = {}");
  }
  growth(report, "call on an instance", series, luaSeries);
}

// GlobalInt( (global list) or LocalInt( (the object's own local list) of a random name
// among N, against Lua reading a field of a table of N.
void readRandomVariable(HostStandIn &host, LuaTwin &lua, Report &report, bool global) {
  report.heading(global ? "GlobalInt( of a random name among N"
                        : "LocalInt( of a random name among N (outside calls)");
  lua_State *L = lua.state();
  std::vector<double> series;
  std::vector<double> luaSeries;
  for (const std::int64_t size : kSizes) {
    if (size > gMaxNames) {
      break;
    }
    host::ObjectHeader *object = host.createObject({}, {}, false);
    const Picks picks(size);
    char name[32];
    // This table stays on top of the stack through the timing, because the Lua loop reads fields
    // at index -1; it is popped only afterwards.
    lua_newtable(L);
    for (std::int64_t i = 0; i < size; ++i) {
      const auto number = static_cast<std::uint32_t>((i * 7919) % size);
      // Locals or globals according to the flag, created in the same scattered order as the
      // instances.
      host.directAction(object, global ? kCreateGlobal : kCreateLocal,
                        text(numberedName(name, "Var", number)), 0);
      lua_pushinteger(L, 0);
      lua_setfield(L, -2, name);
    }
    const int code = global ? kGlobalInt : kLocalInt;
    const Pair pair = medianPair(
        [&](std::int64_t count) {
          for (std::int64_t i = 0; i < count; ++i) {
            // Capitalised "VAR" against the created "Var", as in the instance calls.
            check(host.expression(object, code, {text(numberedName(name, "VAR", picks[i]))}) == 0,
                  "variable");
          }
        },
        [&](std::int64_t count) {
          for (std::int64_t i = 0; i < count; ++i) {
            lua_getfield(L, -1, numberedName(name, "Var", picks[i]));
            check(lua_tointeger(L, -1) == 0, "lua field");
            lua_pop(L, 1);
          }
        },
        20);
    lua_pop(L, 1);
    // For locals the Lua figure is passed as 0, so no ratio is shown and, below, no Lua growth
    // either.
    report.row(("N = " + std::to_string(size)).c_str(), pair.first, global ? pair.second : 0);
    series.push_back(pair.first);
    luaSeries.push_back(pair.second);
    host.destroyObject(object);
  }
  growth(report, global ? "GlobalInt(" : "LocalInt(", series,
         global ? luaSeries : std::vector<double>{});
}

// IntOfInstance( of a random member among M declared, and a verified call of a random
// function among F declared (the declared lists hold at most 500 names).
void declaredNames(HostStandIn &host, LuaTwin &lua, Report &report) {
  report.heading("Declared names: IntOfInstance( of a random member among M; a verified call of "
                 "a random function among F");
  lua_State *L = lua.state();
  std::vector<double> members;
  std::vector<double> functions;
  // Three fixed sizes with no --max check, so members and functions always hold three entries for
  // the goals at the end.
  for (const std::int64_t size : {10, 100, 500}) {
    std::vector<std::string> names;
    char name[32];
    for (std::int64_t i = 0; i < size; ++i) {
      names.emplace_back(numberedName(name, "name", static_cast<std::uint32_t>(i)));
    }
    const Picks picks(size);
    // The same names serve as functions and as members, with verification on.
    host::ObjectHeader *object = host.createObject(names, names, true);
    // returnOne answers every function, so any picked name gets a body.
    host.setEventLines(kOnFunction, returnOne);
    host.directAction(object, kCreateInstance, text("main"), text(""));
    lua_newtable(L);
    for (const std::string &member : names) {
      lua_pushinteger(L, 0);
      lua_setfield(L, -2, member.c_str());
    }
    const Pair member = medianPair(
        [&](std::int64_t count) {
          for (std::int64_t i = 0; i < count; ++i) {
            check(host.expression(object, kIntOfInstance,
                                  {text("main"), text(numberedName(name, "NAME", picks[i]))}) == 0,
                  "member");
          }
        },
        [&](std::int64_t count) {
          for (std::int64_t i = 0; i < count; ++i) {
            // The Lua side only reads and pops, without checking the value.
            lua_getfield(L, -1, numberedName(name, "name", picks[i]));
            lua_pop(L, 1);
          }
        },
        20);
    lua_pop(L, 1);
    // No second body, so only the extension's figure is measured; the call uses mixed-case "Name"
    // against the declared "name", and its result is not checked.
    const Pair call = medianPair(
        [&](std::int64_t count) {
          for (std::int64_t i = 0; i < count; ++i) {
            host.action(object, kCallForInstance,
                        {text("main"), text(numberedName(name, "Name", picks[i])), text(""), 1, 0});
          }
        },
        nullptr, 20);
    report.row(("member, M = " + std::to_string(size)).c_str(), member.first, member.second);
    report.row(("verified call, F = " + std::to_string(size)).c_str(), call.first, 0);
    members.push_back(member.first);
    functions.push_back(call.first);
    host.setEventLines(kOnFunction, nullptr);
    host.destroyObject(object);
  }
  // Entries 2 and 0 are the sizes 500 and 10.
  report.goal("member among 500 / among 10", members[2] / members[0], 2.0);
  report.goal("verified call among 500 / among 10", functions[2] / functions[0], 2.0);
}

void createDestroy(HostStandIn &host, LuaTwin &lua, Report &report) {
  report.heading("Create + destroy an instance with no members");
  host::ObjectHeader *object = host.createObject({}, {}, false);
  lua_State *L = lua.state();
  lua_newtable(L);
  const Pair pair = medianPair(
      [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
          host.directAction(object, kCreateInstance, text("Enemy"), text(""));
          host.directAction(object, kDestroyInstance, text("Enemy"), 0);
        }
      },
      [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
          // Lua's twin assigns and then clears one field of a table kept on the stack.
          lua_newtable(L);
          lua_setfield(L, -2, "Enemy");
          lua_pushnil(L);
          lua_setfield(L, -2, "Enemy");
        }
      });
  // Pops the table that both Lua loops stored into.
  lua_pop(L, 1);
  report.row("create + destroy", pair.first, pair.second);
  report.goal("create + destroy, ratio to Lua", pair.first / pair.second, 1.0);
  host.destroyObject(object);
}

// Creating N names from nothing: instances, globals, and the parameters of one call.
void bulkCreation(HostStandIn &host, LuaTwin &lua, Report &report) {
  report.heading("Creating N names from nothing (ns per name; bytes per record at the largest N)");
  lua_State *L = lua.state();
  char name[32];
  // Each kind is a separate series with its own growth figures and its own goal.
  for (const char *kind : {"instances", "globals", "parameters"}) {
    std::vector<double> series;
    double largestSeconds = 0;
    for (const std::int64_t size : kSizes) {
      if (size > gMaxNames) {
        break;
      }
      std::string list;
      // For parameters, the one call's parameter text lists N numbers, such as "0,1,2" for N = 3.
      if (std::strcmp(kind, "parameters") == 0) {
        for (std::int64_t i = 0; i < size; ++i) {
          list += (i ? "," : "") + std::to_string(i);
        }
      }
      // Small sizes are run several times (the median counts), the largest once.
      const int runs = size >= 10000 ? 1 : 5;
      std::vector<double> times;
      double bytes = 0;
      for (int run = 0; run < runs; ++run) {
        // A fresh object for every run, with one function "f" and instance "main", so each run
        // creates its names from nothing.
        host::ObjectHeader *object = host.createObject({"f"}, {}, false);
        host.directAction(object, kCreateInstance, text("main"), text(""));
        host.setEventLines(kOnFunction, returnOne);
        // uordblks is the bytes held in allocated chunks; its change over the run, divided by N,
        // gives the bytes per name for that run.
        const std::size_t before = mallinfo2().uordblks;
        // The body ignores its count and does all N creations; passing N as the count makes the
        // result ns per name.
        times.push_back(nsPerOperation(
            [&](std::int64_t) {
              if (std::strcmp(kind, "instances") == 0) {
                for (std::int64_t i = 0; i < size; ++i) {
                  const auto number = static_cast<std::uint32_t>((i * 7919) % size);
                  host.directAction(object, kCreateInstance,
                                    text(numberedName(name, "Inst", number)), text(""));
                }
              } else if (std::strcmp(kind, "globals") == 0) {
                for (std::int64_t i = 0; i < size; ++i) {
                  const auto number = static_cast<std::uint32_t>((i * 7919) % size);
                  host.directAction(object, kCreateGlobal, text(numberedName(name, "Var", number)),
                                    0);
                }
              } else {
                // One call whose parameter text holds all N parameters, so the figure is that call
                // divided by N.
                host.action(object, kCallForInstance,
                            {text("main"), text("f"), text(list.c_str()), 1, 0});
              }
            },
            size));
        // Counted outside the timing: the allocator's count walks its free chunks.
        const auto afterBytes = static_cast<double>(mallinfo2().uordblks);
        bytes = (afterBytes - static_cast<double>(before)) / static_cast<double>(size);
        host.setEventLines(kOnFunction, nullptr);
        host.destroyObject(object);
      }
      std::sort(times.begin(), times.end());
      // The median of the runs; with one run it is that run.
      const double extensionNs = times[times.size() / 2];
      // Overwritten at each size, so after the loop it holds the time of all N creations at the
      // largest size measured.
      largestSeconds = extensionNs * static_cast<double>(size) * 1e-9;
      double luaNs = 0;
      double luaBytes = 0;
      if (std::strcmp(kind, "parameters") != 0) {
        // A new table on top holds the N fields; both kinds use "Inst" names.
        lua_newtable(L);
        const double luaBefore = lua.bytesInUse();
        luaNs = nsPerOperation(
            [&](std::int64_t) {
              for (std::int64_t i = 0; i < size; ++i) {
                const auto number = static_cast<std::uint32_t>((i * 7919) % size);
                if (std::strcmp(kind, "instances") == 0) {
                  lua_newtable(L);
                } else {
                  lua_pushinteger(L, 0);
                }
                lua_setfield(L, -2, numberedName(name, "Inst", number));
              }
            },
            size);
        luaBytes = (lua.bytesInUse() - luaBefore) / static_cast<double>(size);
        lua_pop(L, 1);
        // A full collection frees the table before the next size, so its sweep is not timed there.
        lua_gc(L, LUA_GCCOLLECT, 0);
      }
      report.row((std::string(kind) + ", N = " + std::to_string(size)).c_str(), extensionNs, luaNs);
      // Printed only at N equal to --max or to 100,000, and never for parameters.
      if ((size == gMaxNames || size == kSizes.back()) && std::strcmp(kind, "parameters") != 0) {
        std::printf("  %-44s %10.0f B  %10.0f B\n", "  bytes per record (extension, Lua)", bytes,
                    luaBytes);
      }
      series.push_back(extensionNs);
    }
    // Prints the last size measured: 100,000 when the series is full, otherwise --max.
    std::printf("  %s: %.0f created in %.3f s\n", kind,
                static_cast<double>(series.size() == kSizes.size() ? kSizes.back() : gMaxNames),
                largestSeconds);
    if (series.size() == kSizes.size()) {
      // Met when all 100,000 names are created within half a second.
      report.goal((std::string("100,000 ") + kind + ", seconds").c_str(), largestSeconds, 0.5);
    }
  }
}

// What one read of memory costs when it depends on the one before, within working sets
// like those of 10 to 100,000 records: a lookup makes two such reads (a bucket, a record).
void memoryReads(Report &report) {
  report.heading("Dependent reads of memory (the floor under a lookup among many names)");
  // Working sets from 64 KiB to 16 MiB, each measured once.
  for (const std::size_t kib : {64, 1024, 2048, 4096, 8192, 16384}) {
    std::printf("  within %6zu KiB: %6.1f ns per read\n", kib, nsPerDependentRead(kib * 1024));
  }
}

void emulator(const char *emulatorPath, const char *sheet, LuaTwin &lua, Report &report) {
  report.heading("The host emulator: fib(25) (242,785 calls), CPU seconds");
  // The emulator's output is discarded; only its CPU time as a child process counts.
  const std::string command = std::string(emulatorPath) + " play " + sheet + " > /dev/null 2>&1";
  const double seconds = medianCommandSeconds(command.c_str(), 3);
  lua_State *L = lua.state();
  // Each operation is one fib(25) call, whose value is 75025, timed in runs of 200 ms.
  const Pair luaFib = medianPair(
      [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
          lua_getglobal(L, "fib");
          lua_pushinteger(L, 25);
          lua_call(L, 1, 1);
          check(lua_tointeger(L, -1) == 75025, "lua fib");
          lua_pop(L, 1);
        }
      },
      nullptr, 200);
  // Dividing by the 242,785 calls of fib(25) gives ns per call; Lua's median ns becomes seconds
  // through 1e-9.
  std::printf("  morvex play: %.3f s (%.0f ns per call); Lua script fib(25): %.4f s; ratio %.1fx\n",
              seconds, seconds * 1e9 / 242785, luaFib.first * 1e-9,
              seconds / (luaFib.first * 1e-9));
  // Before the emulator and the call path were made faster, it took some 40 times as long
  // as Lua (0.195 s here); the goal is at least twice as fast.
  report.goal("morvex play fib(25), ratio to Lua", seconds / (luaFib.first * 1e-9), 20.0);
}

} // namespace
} // namespace morvex::bench

int main(int argc, char **argv) {
  using namespace morvex::bench;
  std::vector<const char *> paths;
  for (int i = 1; i < argc; ++i) {
    // --max and --only take the next argument; without one, the flag itself is kept as a path.
    if (std::strcmp(argv[i], "--max") == 0 && i + 1 < argc) {
      gMaxNames = std::atoll(argv[++i]);
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      gOnly = argv[++i];
    } else {
      paths.push_back(argv[i]);
    }
  }
  if (paths.empty()) {
    std::fprintf(stderr,
                 "usage: morvex_bench LIBRARY [EMULATOR SHEET] [--max N] [--only WORKLOAD]\n");
    return 2;
  }
  // paths[0] is the extension library, paths[1] and paths[2] the emulator and its sheet; the host
  // is made first, so it is destroyed after the Lua state.
  HostStandIn host(paths[0]);
  LuaTwin lua;
  Report report;
  std::printf("Medians of %d runs of CPU time; extension and Lua 5.4 measured in turn.\n", kRuns);
  // Run in this order; each name is what --only matches against.
  const std::pair<const char *, std::function<void()>> workloads[] = {
      {"callRoundTrip", [&] { callRoundTrip(host, lua, report); }},
      {"globalSetGet", [&] { globalSetGet(host, lua, report); }},
      {"createDestroy", [&] { createDestroy(host, lua, report); }},
      {"callRandomInstance", [&] { callRandomInstance(host, lua, report); }},
      {"readGlobal", [&] { readRandomVariable(host, lua, report, true); }},
      {"readLocal", [&] { readRandomVariable(host, lua, report, false); }},
      {"declaredNames", [&] { declaredNames(host, lua, report); }},
      {"bulkCreation", [&] { bulkCreation(host, lua, report); }},
      {"memoryReads", [&] { memoryReads(report); }},
      {"emulator",
       [&] {
         // Skipped without both the emulator and the sheet.
         if (paths.size() >= 3) {
           emulator(paths[1], paths[2], lua, report);
         }
       }},
  };
  for (const auto &[name, run] : workloads) {
    // A substring match, so "--only read" runs both readGlobal and readLocal.
    if (gOnly && !std::strstr(name, gOnly)) {
      continue;
    }
    // Lua collects garbage a step at a time as it allocates: what an earlier workload left
    // (100,000 dead tables after the instance calls) would otherwise be swept inside this
    // one's measurements, evicting both sides' records from the caches.
    lua_gc(lua.state(), LUA_GCCOLLECT, 0);
    run();
  }
  std::printf("\n%s\n", report.goalsMissed == 0
                            ? "Every goal met."
                            : (std::to_string(report.goalsMissed) + " goal(s) not met.").c_str());
  // Returns 0 even when goals are missed.
  return 0;
}
