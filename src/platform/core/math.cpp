/*
 * Small numeric helpers: colour parsing and byte conversion, clamped interpolation, and
 * conversions from floating point to integers or text with defined results at the edges. They keep
 * no state, and the vector and colour forms of Lerp apply the scalar one to each component.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must ensure at + 1 is inside the text. "80" gives 8 * 16 + 0 = 128, so out becomes
// 128 / 255, about 0.502.
bool ReadByte(std::string_view hex, std::size_t at, float& out) {
    const int hi = HexDigit(hex[at]);
    const int lo = HexDigit(hex[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}
}  // namespace

Color Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    Color c;
    if (hex.size() != 6 && hex.size() != 8) return c;
    // Parsed apart from c, so a bad digit halfway returns plain white and not a mix. Six digits
    // leave alpha at 1.
    Color parsed;
    if (!ReadByte(hex, 0, parsed.r) || !ReadByte(hex, 2, parsed.g) || !ReadByte(hex, 4, parsed.b)) return c;
    if (hex.size() == 8 && !ReadByte(hex, 6, parsed.a)) return c;
    return parsed;
}

std::uint8_t Color::ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp(float value, float min, float max) { return std::min(std::max(value, min), max); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

int TruncateToInt(float value) {
    // Outside int's range the cast is undefined (a blown-up simulation, a broken value): saturate.
    if (std::isnan(value)) return 0;
    // The largest int has no exact float; the next float up is 2^31, hence >=. The lower end,
    // -2^31, is exact and fits, hence the strict < below.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfToEven(double value) { return std::nearbyint(value); }

std::string FormatFixed(double value, int decimals) {
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    // Nudge by a relative epsilon so 0.25 (stored as 0.2499999...) rounds the way it reads.
    const double scaled = value * scale;
    // For 1.005 with 2 decimals, scaled is just under 100.5; the nudge lifts it over, so it rounds
    // to 101 and prints "1.01".
    const double rounded = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9) * std::max(1.0, std::fabs(scaled)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded / scale);
    std::string text = buffer;
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
        // -0.04 with 1 decimal rounds to negative zero and prints "-0.0", so the sign goes. -0.5
        // matches the prefix too, but rounded is -5 and it keeps its sign.
        if (rounded == 0.0) text.erase(0, 1);
    }
    return text;
}

}  // namespace platform
