#pragma once

#include <cstdint>

namespace rr {

// Which of the two player volumes a sound follows.
enum class SoundType : std::int32_t {
    Sfx = 0,    ///< effects, the button click and every named extra source (the engine)
    Music = 1,  ///< the background music
};

}  // namespace rr
