#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/math.h"
#include "platform/render/camera_view.h"

struct SDL_Renderer;

namespace platform {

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

// Collects the world pass's triangles and sends every run of one texture to the renderer in one
// geometry call. World positions become pixels through the view given to Begin. The buffers keep
// their capacity from frame to frame, so a steady scene allocates nothing while drawing.
class DrawBatch {
public:
    DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;
    ~DrawBatch();

    /// Starts a pass on this renderer through this view; counters restart.
    void Begin(SDL_Renderer* renderer, const CameraView& view);
    /// Sends what is collected; call at the end of the pass.
    void Flush();

    /// The view of the current pass.
    const CameraView& View() const { return _view; }
    /// Switches the texture of the following triangles (nullptr: untextured); a different
    /// texture first sends the collected run.
    void UseTexture(const Texture* texture);
    /// One quad of the current texture, corners in order around it (two triangles 0-1-2, 0-2-3).
    void AddQuad(const TexturedVertex (&corners)[4], VertexColor color);
    /// Many quads of the current texture, four corners each.
    void AddQuads(std::span<const TexturedVertex> corners, VertexColor color);
    /// The outline through these world points in one colour, drawn at once (debug drawing).
    void DrawPolyline(std::span<const Vector2> points, bool closed, VertexColor color);

    /// Geometry calls sent since Begin.
    int DrawCalls() const { return _drawCalls; }
    /// Triangles sent since Begin.
    int Triangles() const { return _triangles; }

private:
    struct Buffers;

    std::unique_ptr<Buffers> _buffers;
    SDL_Renderer* _renderer = nullptr;
    CameraView _view;
    const Texture* _texture = nullptr;
    int _drawCalls = 0;
    int _triangles = 0;
};

}  // namespace platform
