// The Lua state of the benchmarks' twins.
#include "bench/lua_twin.h"

#include <cstdio>
#include <cstdlib>

namespace morvex::bench {

LuaTwin::LuaTwin() : state_(luaL_newstate()) {
  luaL_openlibs(state_);
  // The twins: double ignores p2 and turns the text "21" into 42 through Lua's string-to-number
  // coercion; callOn looks up instances[name], which the workloads fill and reset.
  run(R"(
    function double(p1, p2) return p1 * 2 end
    instances = {}
    function callOn(name, p1) local instance = instances[name] return instance.double(p1) end
    function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
  )");
}

LuaTwin::~LuaTwin() {
  lua_close(state_);
}

void LuaTwin::run(const char *chunk) {
  if (luaL_dostring(state_, chunk) != LUA_OK) {
    std::fprintf(stderr, "lua: %s\n", lua_tostring(state_, -1));
    std::exit(1);
  }
}

double LuaTwin::bytesInUse() {
  // LUA_GCCOUNT gives whole KiB and LUA_GCCOUNTB the remaining bytes, so 3 KiB and 200 bytes make
  // 3272.
  return lua_gc(state_, LUA_GCCOUNT, 0) * 1024.0 + lua_gc(state_, LUA_GCCOUNTB, 0);
}

} // namespace morvex::bench
