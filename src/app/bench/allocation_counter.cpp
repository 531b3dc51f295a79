/*
 * Counts heap allocations by sending the replaced operator new forms through two helpers, which
 * raise one shared counter before asking malloc or posix_memalign for memory. The throwing forms
 * turn a null result into std::bad_alloc, while the nothrow forms hand it back. The delete forms
 * end in free, which accepts memory from both sources. The counter is never reset or lowered, so
 * the cost of a stretch of code is the difference between two readings.
 */
#include "app/bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The bench build counts every heap allocation of the process with a replaced global operator new;
// a relaxed atomic increment keeps the count cheap and correct on any thread. Sanitizer builds
// leave the definition out (CMake defines RR_COUNT_ALLOCATIONS only without them).

namespace rr::bench {

namespace {
// Constant-initialised, so it is ready even for allocations made by other files' static
// initialisers before main.
std::atomic<std::uint64_t> g_allocations{0};
}

#ifdef RR_COUNT_ALLOCATIONS
bool AllocationCountingEnabled() { return true; }
#else
bool AllocationCountingEnabled() { return false; }
#endif

std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

namespace detail {
void* CountedAllocate(std::size_t size) {
    // Counted before the attempt, so a request that fails is included too.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing operators would report as out of memory;
    // operator new must give a non-null pointer even for zero bytes.
    if (size == 0) size = 1;
    return std::malloc(size);
}

void* CountedAllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    auto align = static_cast<std::size_t>(alignment);
    // posix_memalign accepts only powers of two that are multiples of the pointer size, so with
    // 8-byte pointers a requested alignment of 4 is raised to 8.
    if (align < sizeof(void*)) align = sizeof(void*);
    if (size == 0) size = 1;
    void* memory = nullptr;
    // Failure comes back as an error code, and the pointer's content can't be relied on then, so
    // null is returned explicitly.
    if (posix_memalign(&memory, align, size) != 0) return nullptr;
    return memory;
}
}  // namespace detail

}  // namespace rr::bench

#ifdef RR_COUNT_ALLOCATIONS

void* operator new(std::size_t size) {
    if (void* memory = rr::bench::detail::CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    if (void* memory = rr::bench::detail::CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return rr::bench::detail::CountedAllocate(size); }

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return rr::bench::detail::CountedAllocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* memory = rr::bench::detail::CountedAllocateAligned(size, alignment)) return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* memory = rr::bench::detail::CountedAllocateAligned(size, alignment)) return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return rr::bench::detail::CountedAllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return rr::bench::detail::CountedAllocateAligned(size, alignment);
}

// Memory from posix_memalign is released with plain free as well, so size and alignment can be
// ignored here. Replacing new without these would pair malloc with a foreign delete.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

#endif
