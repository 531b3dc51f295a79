#include "app/bench/memory_usage.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace rr::bench {

namespace {
// A "Name:   1234 kB" line of /proc/self/status, in megabytes.
std::optional<double> StatusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        double kilobytes = 0.0;
        if (fields >> kilobytes) return kilobytes / 1024.0;
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<double> ResidentMegabytes() { return StatusField("VmRSS"); }

std::optional<double> PeakResidentMegabytes() { return StatusField("VmHWM"); }

bool ResetPeakResident() {
    // Heap that engines measured before in this process freed is kept by the allocator and would
    // count as resident: give it back first, so the peak covers what the next engine holds, as
    // the bare window's peak does in a process of its own.
    malloc_trim(0);
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

}  // namespace rr::bench
