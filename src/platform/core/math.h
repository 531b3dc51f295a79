#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A point or direction in world units (y up) or reference units in the interface.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    /// Length of the vector, in its own units.
    float Magnitude() const { return std::sqrt(x * x + y * y); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
};

/// Component-wise product.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// A position with depth; the game is 2-D, z only orders and is carried along.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: widening is natural here

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
};

// A colour with straight alpha; every channel 0.0 to 1.0.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    /// "#rrggbb" or "#rrggbbaa"; white for anything else.
    static Color FromHex(std::string_view hex);
    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// 0..255 per channel, rounded.
    std::uint8_t R8() const { return ToByte(r); }
    std::uint8_t G8() const { return ToByte(g); }
    std::uint8_t B8() const { return ToByte(b); }
    std::uint8_t A8() const { return ToByte(a); }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

private:
    static std::uint8_t ToByte(float v);
};

inline constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979323846f;

/// Moves current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// Channel-by-channel clamped interpolation.
Color Lerp(const Color& a, const Color& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Clamp(float value, float min, float max);
float Clamp01(float value);
/// Truncation towards zero, as a float-to-int cast does; NaN gives 0 and values beyond int's range
/// the nearest end of it.
int TruncateToInt(float value);
/// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfToEven(double value);
/// The value with a fixed number of decimals, halves rounded away from zero ("{0:0.0}" is 1, "{0:0.}" is 0).
std::string FormatFixed(double value, int decimals);

}  // namespace platform
