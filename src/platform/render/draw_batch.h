#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera_view.h"

namespace platform {

class DrawList;
class Texture;

// A vertex colour in bytes (the tint a texture is multiplied by).
struct VertexColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// The colour's channels rounded to bytes.
    static VertexColor From(const Color& color) { return {color.R8(), color.G8(), color.B8(), color.A8()}; }
};

// A point of a textured mesh: where it is and which texel it shows.
struct TexturedVertex {
    Vector2 position;  ///< world units
    Vector2 uv;        ///< texture coordinates, each 0..1; (0, 0) is the texture's top-left corner
};

// Turns the world pass's quads into pixels through the view given to Begin and adds them to the
// frame's draw list, which sends every run of one texture to the renderer in one geometry call.
// The buffers keep their capacity from frame to frame, so a steady scene allocates nothing while
// drawing.
class DrawBatch {
public:
    DrawBatch() = default;
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    /// Starts a pass into this list through this view; counters restart.
    void Begin(DrawList& list, const CameraView& view);
    /// Ends the pass: the counters cover it from here.
    void Flush();

    /// The view of the current pass.
    const CameraView& View() const { return _view; }
    /// Switches the texture of the following quads (nullptr: untextured).
    void UseTexture(const Texture* texture) { _texture = texture; }
    /// One quad of the current texture, corners in order around it (two triangles 0-1-2, 0-2-3).
    void AddQuad(const TexturedVertex (&corners)[4], VertexColor color);
    /// Many quads of the current texture, four corners each.
    void AddQuads(std::span<const TexturedVertex> corners, VertexColor color);
    /// The outline through these world points in one colour (debug drawing).
    void DrawPolyline(std::span<const Vector2> points, bool closed, VertexColor color);

    /// Renderer calls the pass adds to the frame, as of the last Flush.
    int DrawCalls() const { return _drawCalls; }
    /// Triangles the pass adds to the frame, as of the last Flush.
    int Triangles() const { return _triangles; }

private:
    DrawList* _list = nullptr;
    CameraView _view;
    const Texture* _texture = nullptr;
    int _callsAtBegin = 0;
    int _trianglesAtBegin = 0;
    int _drawCalls = 0;
    int _triangles = 0;
    std::vector<float> _line;  // pixel points of a polyline, x then y
};

}  // namespace platform
