#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rr::bench {

// What the reference frame shows, as files.
struct ReferenceAssets {
    std::filesystem::path background;  ///< full-screen picture
    std::filesystem::path groundFill;  ///< the terrain's tiled texture
    std::filesystem::path sprite;      ///< drawn twenty times, turned
    std::filesystem::path font;        ///< one line of text
};

// A level-like frame drawn with plain SDL calls on a hidden window and renderer of its own (the
// video driver the engine started): a full-screen background, a hilly textured terrain strip of a
// given triangle count that scrolls, twenty turning sprites and one line of text rendered once.
// It is what the same picture costs without the engine. Needs a running graphics device.
class ReferenceFrame {
public:
    ReferenceFrame(int width, int height, int terrainTriangles, const ReferenceAssets& assets);
    ReferenceFrame(const ReferenceFrame&) = delete;
    ReferenceFrame& operator=(const ReferenceFrame&) = delete;
    ~ReferenceFrame();

    /// True when the window, renderer and every texture exist.
    bool Ready() const;
    /// The renderer's name and whether it is accelerated.
    std::string RendererDescription() const;
    /// Changes the terrain strip to about this many triangles (it follows the game's world pass).
    void SetTerrainTriangles(int triangles);
    /// Draws one frame and waits for it (a one-pixel read-back); wall milliseconds, 0 when not ready.
    double DrawTimed();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace rr::bench
