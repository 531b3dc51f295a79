/*
 * Stores a window's rectangle and fullscreen flag as integer settings, reads them back, and fits a
 * placement to the displays present. ClampedTo picks a display by overlap area, then fits each
 * axis on its own.
 */
#include "platform/render/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/storage/settings_store.h"

namespace platform {

namespace {
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

// Sums are widened to 64 bits so that extreme stored coordinates cannot overflow int. Rectangles
// that only touch count as 0.
std::int64_t Overlap(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t w = std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) -
                           std::max<std::int64_t>(a.x, b.x);
    const std::int64_t h = std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
                           std::max<std::int64_t>(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// One axis: the length fits the display (never below the minimum unless the display is smaller),
// and the start moves so the window lies inside.
void ClampAxis(int& start, int& length, int displayStart, int displayLength, int minimum) {
    // The lower bound is capped by the display because std::clamp needs low <= high: a minimum of
    // 320 on a display 200 wide gives 200. Fitting the length first also keeps latest from falling
    // before displayStart. A window 800 wide at 1500 on a display from 0 to 1920 moves to 1120.
    length = std::clamp(length, std::min(minimum, displayLength), displayLength);
    const std::int64_t latest = std::int64_t{displayStart} + displayLength - length;
    start = static_cast<int>(std::clamp<std::int64_t>(start, displayStart, latest));
}
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const SettingsStore& settings) {
    // Only the size is required; a missing position falls back to 0, 0.
    if (!settings.HasKey(kWidth) || !settings.HasKey(kHeight)) return std::nullopt;
    WindowPlacement placement;
    placement.rect = {settings.GetInt(kX, 0), settings.GetInt(kY, 0), settings.GetInt(kWidth, 0),
                      settings.GetInt(kHeight, 0)};
    placement.fullscreen = settings.GetInt(kFullscreen, 0) == 1;
    if (placement.rect.width <= 0 || placement.rect.height <= 0) return std::nullopt;
    return placement;
}

void WindowPlacement::Save(SettingsStore& settings) const {
    settings.SetInt(kX, rect.x);
    settings.SetInt(kY, rect.y);
    settings.SetInt(kWidth, rect.width);
    settings.SetInt(kHeight, rect.height);
    settings.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

std::optional<WindowPlacement> WindowPlacement::ClampedTo(const std::vector<ScreenRect>& displays) const {
    std::vector<ScreenRect> usable;
    std::copy_if(displays.begin(), displays.end(), std::back_inserter(usable),
                 [](const ScreenRect& d) { return d.width > 0 && d.height > 0; });
    if (usable.empty()) return std::nullopt;
    const ScreenRect* best = &usable.front();
    std::int64_t bestOverlap = 0;
    for (const ScreenRect& display : usable) {
        const std::int64_t overlap = Overlap(rect, display);
        // The strict comparison lets the earlier display win a tie.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &display;
        }
    }
    WindowPlacement clamped = *this;
    // Centring uses the unclamped size, so a window 2000 wide on a display 1600 wide at 0 gets x =
    // -200; ClampAxis then makes it 1600 wide at 0.
    if (bestOverlap == 0) {
        // Its display is gone: centre it on the first one.
        clamped.rect.x = best->x + (best->width - rect.width) / 2;
        clamped.rect.y = best->y + (best->height - rect.height) / 2;
    }
    ClampAxis(clamped.rect.x, clamped.rect.width, best->x, best->width, kMinWidth);
    ClampAxis(clamped.rect.y, clamped.rect.height, best->y, best->height, kMinHeight);
    return clamped;
}

}  // namespace platform
