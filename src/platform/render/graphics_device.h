#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/loop/engine_system.h"
#include "platform/render/draw_list.h"
#include "platform/render/swap_pacing.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class Engine;
class InputState;
class SpritePreparer;

/// Draw passes in the order they run each frame.
enum class RenderPass : int {
    World = 0,           ///< the scene through the camera
    PhysicsDebug = 100,  ///< collider outlines (F3)
    Canvas = 200,        ///< the retained-mode interface
    ImmediateGui = 300,  ///< immediate-mode labels
    Overlay = 400,       ///< platform overlays drawn over everything (dialogs, test adverts)
    FocusRing = 500,     ///< the keyboard and gamepad focus ring, over whatever it marks
};

// The window (or the offscreen surface when headless), the SDL renderer, and the platform events:
// touches from fingers, the left mouse button and the desktop keys; pause on focus loss and
// minimise; quit on close. Collects the registered passes' drawing every frame, and draws and
// presents it only when it differs from what the screen shows: a still screen costs no drawing.
class GraphicsDevice final : public EngineSystem {
public:
    /// The smallest window the player can drag it to, pixels.
    static constexpr int kMinimumWindowWidth = 800;
    static constexpr int kMinimumWindowHeight = 600;

    /// Opens the window sized from the engine's configuration. A headless engine's offscreen
    /// surface and renderer are made when first needed (a frame drawn or read back).
    explicit GraphicsDevice(Engine& engine);
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;
    ~GraphicsDevice() override;

    /// The renderer for platform drawing code, made now when it was not yet (headless); nullptr
    /// when none could be made.
    SDL_Renderer* Renderer();
    /// True once the renderer exists (a headless engine that never drew has none).
    bool HasRenderer() const { return _renderer != nullptr; }
    /// Drawable size in pixels.
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Makes the sprites' textures when they are first drawn; exists while the renderer does.
    SpritePreparer& Sprites() { return *_sprites; }
    const SpritePreparer& Sprites() const { return *_sprites; }
    /// True when the accelerated (OpenGL) renderer runs, false on the software fallback.
    bool Accelerated() const { return _accelerated; }
    /// The renderer's name ("opengl", "software", ...).
    const std::string& RendererName() const { return _rendererName; }

    /// The colour the frame is cleared to.
    void SetClearColor(Color color) { _clearColor = color; }
    /// What the passes draw into while they run: this frame's list, or a read-back's.
    DrawList& Draws() { return _readingBack ? _readBack : _frame; }
    /// Registers a draw callback for a pass; the owner token removes it again.
    void AddPass(RenderPass pass, const void* owner, std::function<void()> draw);
    void RemovePasses(const void* owner);

    /// Saves the next finished frame (before it is presented) as PNG; false when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);
    /// Draws the current frame and reads its pixels (RGBA, rows top first); empty on failure.
    std::vector<std::uint8_t> ReadPixels();
    /// Reads the frame just drawn, as it will be presented, without drawing it again (RGBA, rows
    /// top first); for handlers of OnFrameDrawn. Empty on failure.
    std::vector<std::uint8_t> ReadDrawnFrame() const;
    /// Waits for the GPU to finish drawing (frame timing).
    void Finish() const;

    /// Frames drawn and presented (headless: drawn and finished) since the device was made.
    int FramesPresented() const { return _framesPresented; }
    /// Frames that showed what the screen already showed, so were neither drawn nor presented.
    int FramesKept() const { return _framesKept; }
    /// What the last presented frame drew.
    const DrawList& ShownFrame() const { return _shown; }
    /// Draws the next frame even when it shows nothing new (the window's contents were lost).
    void Redraw() { _redraw = true; }
    /// True when the renderer presents in step with the display's refresh.
    bool Vsync() const { return _pacing.VsyncGranted(); }

    /// Whether each frame is drawn (on by default). A headless game switches it off and draws only
    /// when a frame is read back (screenshots, ReadPixels, which draw the passes themselves).
    bool DrawsEveryFrame() const { return _drawEveryFrame; }
    void SetDrawEveryFrame(bool draw) { _drawEveryFrame = draw; }

    /// Changes the drawable size (headless) or the window size.
    void Resize(int width, int height);
    /// Moves the window (screen pixels of its top-left corner).
    void MoveTo(int x, int y);
    void ToggleFullscreen();
    /// Saves this frame into the player's pictures folder (ScreenshotFolder), logging where; what
    /// F12 does. The file, or none when it could not be saved.
    std::optional<std::filesystem::path> SavePlayerScreenshot();

    /// Raised after the drawable size changed, with the new width and height in pixels.
    Event<int, int> OnResized;
    /// Raised once a frame's passes are drawn, just before it is presented.
    Event<> OnFrameDrawn;

    void PollEvents() override;
    void Render() override;
    void EndFrame() override;
    bool DisplayPacedFrame() const override { return _pacing.DisplayPaced(); }

private:
    struct Pass {
        RenderPass pass;
        const void* owner;
        std::function<void()> draw;
    };
    struct PassEdit {
        bool add;   // true: AddPass, false: RemovePasses of pass.owner
        Pass pass;
    };
    void OpenSurface();
    void DrawPasses();
    bool ShowsWhatIsShown() const;
    void Present();
    void HandleWindowEvent(const void* sdlEvent);
    void UpdateSize();
    void RememberPlacement();

    Engine& _engine;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _accelerated = false;
    bool _headless = false;
    bool _videoReady = false;
    bool _surfaceTried = false;  // the window and renderer were made, or failed to be
    bool _drawEveryFrame = true;
    std::string _rendererName;
    std::unique_ptr<SpritePreparer> _sprites;
    int _width = 0;
    int _height = 0;
    int _requestedWidth;  // the size asked for, kept until there is a surface to have it
    int _requestedHeight;
    Color _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<Pass> _passes;
    DrawList _frame;             // what this frame's passes drew
    DrawList _shown;             // what the screen shows
    DrawList _readBack;  // what a read-back's passes drew
    bool _readingBack = false;
    bool _shownValid = false;  // something was presented, with this clear colour and size:
    Color _shownClear{};
    int _shownWidth = 0;
    int _shownHeight = 0;
    bool _redraw = false;
    int _framesPresented = 0;
    int _framesKept = 0;
    SwapPacing _pacing{false};
    double _frameStart = 0.0;  // seconds on the monotonic clock, when this frame's events were read
    std::vector<PassEdit> _pendingPassEdits;  // made while the passes draw, applied afterwards
    bool _drawingPasses = false;
    bool _mouseDown = false;
    bool _rememberWindow = false;       // the placement is kept in the stored settings
    bool _screenshotRequested = false;  // F12 was pressed; saved when the frame is drawn
    int _keyTouches = 0;  // virtual key touches held
};

}  // namespace platform
