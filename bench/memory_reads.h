// The machine's cost of one read of memory that depends on the read before, within working
// sets of several sizes: the floor under any lookup among many names.
#ifndef MORVEX_BENCH_MEMORY_READS_H
#define MORVEX_BENCH_MEMORY_READS_H

#include <cstddef>

namespace morvex::bench {

// CPU ns per read of a chain of dependent reads that visits every 64-byte line of a
// `bytes`-byte block once, in a shuffled order.
double nsPerDependentRead(std::size_t bytes);

} // namespace morvex::bench

#endif
