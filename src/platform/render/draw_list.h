#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture;

// A point of a quad on the screen: pixels (y down), its colour in bytes and its texel (0..1, the
// texture's top-left corner at 0, 0).
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    float u = 0.0f;
    float v = 0.0f;
};

// A pixel box on the screen (y down) that drawing is limited to.
struct ClipBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// An upright box of pixels (left, top, width, height) in one colour, showing a whole texture.
struct ScreenQuadCorners {
    ScreenVertex corners[4];
};
ScreenQuadCorners ScreenQuad(float left, float top, float width, float height, Color color);

// One frame's drawing, collected before anything reaches the renderer, so the device can tell a
// frame that shows exactly what the last one showed and draw nothing for it. Quads of one texture
// and one way of blending in a row become one geometry call. A quad whose picture has rows known
// to be empty or solid (Texture::Rows) is cut: its empty rows are left out and its solid band is
// drawn without blending, as is a quad of a wholly opaque picture or a flat colour, when its own
// colour is opaque too. A quad that shows its texels one to a pixel on whole pixels is sampled
// nearest: the same pixels for less work. The buffers keep their capacity from frame to frame.
class DrawList {
public:
    DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    DrawList(DrawList&&) noexcept;
    DrawList& operator=(DrawList&&) noexcept;
    ~DrawList();

    /// Forgets everything collected (the storage stays).
    void Clear();
    /// A quad of this texture (nullptr: the corners' colour), corners in order around it; a
    /// texture that cannot be prepared draws nothing.
    void Quad(const Texture* texture, const ScreenVertex (&corners)[4]);
    void Quad(const Texture* texture, const ScreenQuadCorners& quad) { Quad(texture, quad.corners); }
    /// Connected lines through these pixel points in one colour.
    void Lines(const float* xy, int points, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    /// Limits the following drawing to this box; nullptr: the whole screen again.
    void Clip(const ClipBox* box);

    /// Sends everything to the renderer, in order, leaving out the rows of upright quads that
    /// opaque upright quads drawn after them hide.
    void Replay(SDL_Renderer* renderer) const;
    /// Quads the last Replay drew shorter or left out because what came after hid them.
    int HiddenQuads() const;
    /// True when both lists draw the same pictures in the same places, colours and order.
    bool SameAs(const DrawList& other) const;

    /// Renderer calls Replay makes.
    int Calls() const;
    /// Of those, the geometry calls that blend.
    int BlendedCalls() const;
    /// Of those, the geometry calls whose texels fall one to a pixel, sampled nearest.
    int NearestCalls() const;
    /// Triangles Replay sends.
    int Triangles() const;

private:
    struct Storage;
    void HideCovered(int width, int height) const;
    std::unique_ptr<Storage> _storage;
};

}  // namespace platform
