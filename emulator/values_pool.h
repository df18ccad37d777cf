// Emptied parameter lists kept for the next routine calls, so that evaluating the
// parameters of a routine does not allocate a new list each time.
#ifndef MORVEX_EMULATOR_VALUES_POOL_H
#define MORVEX_EMULATOR_VALUES_POOL_H

#include "emulator/value.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace morvex::emulator {

class ValuesPool {
public:
  // An empty list, with the room of one given back earlier when there is; the caller owns it.
  std::vector<Value> take() {
    if (kept_.empty()) {
      return {};
    }
    std::vector<Value> values = std::move(kept_.back());
    kept_.pop_back();
    return values;
  }

  // Empties `values` and keeps it for take(), while fewer than kKept are kept.
  void giveBack(std::vector<Value> &values) {
    values.clear();
    if (kept_.size() < kKept && values.capacity() > 0) {
      kept_.push_back(std::move(values));
    }
  }

private:
  static constexpr std::size_t kKept = 64;
  std::vector<std::vector<Value>> kept_;
};

// Gives `values` back to `pool` when the scope ends, on every path.
class GiveBackValues {
public:
  GiveBackValues(ValuesPool &pool, std::vector<Value> &values) : pool_(pool), values_(values) {}
  ~GiveBackValues() { pool_.giveBack(values_); }
  GiveBackValues(const GiveBackValues &) = delete;
  GiveBackValues &operator=(const GiveBackValues &) = delete;

private:
  ValuesPool &pool_;
  std::vector<Value> &values_;
};

} // namespace morvex::emulator

#endif
