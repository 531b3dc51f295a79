#pragma once

#include <cstdint>

namespace rr::bench {

/// True when this build replaces operator new with a counting one (not in sanitizer builds,
/// whose own allocator must stay in place).
bool AllocationCountingEnabled();

/// Heap allocations made through operator new since the process started (0 when not counted).
std::uint64_t AllocationCount();

}  // namespace rr::bench
