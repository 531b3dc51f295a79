#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace rr::testing {

/// What a fit check of the interface's texts found.
struct TextFit {
    int checked = 0;                       ///< non-empty texts looked at
    std::vector<std::string> overflowing;  ///< "name 'text'" of each text wider or taller than its box
};

/// Checks every non-empty text label of the engine against its box: a wrapped one by its lines, any
/// other by its one line (one canvas unit of slack).
TextFit CheckTextsFitTheirBoxes(platform::Engine& engine);

}  // namespace rr::testing
