#pragma once

#include <optional>
#include <vector>

namespace platform {

class SettingsStore;

// A rectangle of the desktop in screen pixels (x, y of the top-left corner).
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the game's window was and how big, kept in the stored settings so the next start opens it
// the same way. The size and position are those of the window when it was last not fullscreen, so
// leaving fullscreen after a restart goes back to them.
struct WindowPlacement {
    ScreenRect rect;          ///< the windowed placement, pixels
    bool fullscreen = false;  ///< the window covered its display

    static constexpr int kMinWidth = 320;   ///< pixels
    static constexpr int kMinHeight = 240;  ///< pixels

    /// The stored placement; none when nothing (or nothing sensible) was stored.
    static std::optional<WindowPlacement> Load(const SettingsStore& settings);
    /// Stores this placement (settings flush it at the end of the frame).
    void Save(SettingsStore& settings) const;

    /// This placement moved and shrunk so that it lies on one of the displays (their usable
    /// bounds): the display it overlaps most, else the first (the one it was on is gone). None
    /// when there is no display.
    std::optional<WindowPlacement> ClampedTo(const std::vector<ScreenRect>& displays) const;
};

}  // namespace platform
