// The Lua 5.4 side of the benchmarks: one state with the twin of each workload's script.
#ifndef MORVEX_BENCH_LUA_TWIN_H
#define MORVEX_BENCH_LUA_TWIN_H

#include <lua.hpp>

namespace morvex::bench {

class LuaTwin {
public:
  LuaTwin();  // a fresh state with the standard libraries and the twins' functions
  ~LuaTwin(); // closes the state
  LuaTwin(const LuaTwin &) = delete;
  LuaTwin &operator=(const LuaTwin &) = delete;

  // The state, valid while this LuaTwin lives.
  lua_State *state() { return state_; }
  // Runs a chunk of Lua; exits the program when it fails.
  void run(const char *chunk);
  // Bytes the state has in use.
  double bytesInUse();

private:
  lua_State *state_;
};

} // namespace morvex::bench

#endif
