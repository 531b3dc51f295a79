#pragma once

#include <optional>

namespace rr::bench {

/// Resident memory now (VmRSS of /proc/self/status), megabytes; none when unreadable.
std::optional<double> ResidentMegabytes();
/// Peak resident memory (VmHWM), megabytes; none when unreadable.
std::optional<double> PeakResidentMegabytes();
/// Returns freed heap to the system, then sets the peak back to the current resident size
/// (/proc/self/clear_refs); false when the kernel refused, so the next peak covers the whole
/// process life.
bool ResetPeakResident();

}  // namespace rr::bench
