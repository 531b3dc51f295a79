#pragma once

#include <vector>

struct SDL_Vertex;

namespace platform {

/// Pixels a quad must cover on the screen before cutting it down pays for the work and the extra
/// draw calls.
inline constexpr float kSmallestCutArea = 128.0f * 128.0f;

// What the opaque upright boxes of a frame hide, column by column of pixels, from each column's
// bottom up: the ground and the solid bands of the scenery hide most of the full-screen layers
// drawn before them. Fed with what is drawn last first, it tells an earlier upright quad how much
// of it still shows, so the rows nothing will see are never rasterised.
class ScreenCover {
public:
    /// How much of a quad shows.
    enum class Shown { Whole, Part, Nothing };

    /// Starts a frame of width × height pixels, nothing hidden.
    void Reset(int width, int height);
    /// An upright quad (four corners, pixels) whose every pixel is drawn opaque hides what lies
    /// under it from here on; any other quad is ignored.
    void AddOpaque(const SDL_Vertex* quad);
    /// How much of an upright quad drawn before everything added so far still shows; with Part,
    /// `shown` (four corners) gets the quad cut down to the rows that show. Other quads, and quads
    /// smaller than kSmallestCutArea, show whole.
    Shown Cut(const SDL_Vertex* quad, SDL_Vertex* shown);

private:
    struct Box {
        float left;
        float right;
        float top;
        float bottom;
    };
    void Update();
    int FirstColumn(float left) const;
    int EndColumn(float right) const;

    int _width = 0;
    float _height = 0.0f;
    std::vector<Box> _boxes;
    std::vector<float>
        _hiddenFrom;  // per pixel column: pixels whose centre is at or below this are hidden (infinity: none)
    bool _stale = false;
};

}  // namespace platform
