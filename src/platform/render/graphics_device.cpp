/*
 * Owns the SDL window and renderer, turns SDL events into touches, navigation keys and engine
 * pauses, and runs the registered draw passes. A frame starts in PollEvents, which stamps the time
 * and feeds the input state. Render then lets the passes record into a draw list, compares it with
 * the list on screen, and replays and presents it only when something differs. A headless surface
 * is opened lazily through Renderer(), and a read-back uses a list of its own so that comparison
 * stays valid. Size changes go through UpdateSize, which tells the input state and then the
 * OnResized handlers.
 */
#include "platform/render/graphics_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/png_file.h"
#include "platform/render/screenshot_folder.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_preparer.h"
#include "platform/render/window_placement.h"
#include "platform/resources/resources.h"
#include "platform/storage/settings_store.h"

namespace platform {

namespace {
// Touch ids share one number space: the mouse is -1, real fingers are reduced to at most 999, and
// the key touches start at 1000, so a held key cannot be taken for a finger.
constexpr int kGasKeyFinger = 1000;    // virtual touch of the gas keys
constexpr int kBrakeKeyFinger = 1001;  // virtual touch of the brake keys

bool IsGasKey(SDL_Keycode key) { return key == SDLK_RIGHT || key == SDLK_d || key == SDLK_UP; }
bool IsBrakeKey(SDL_Keycode key) { return key == SDLK_LEFT || key == SDLK_a || key == SDLK_DOWN; }

// Arrow keys have two roles: Up yields NavigationKey::Up here and also counts as gas in IsGasKey,
// and PollEvents reports both. A key without a menu meaning gives nullopt.
std::optional<NavigationKey> NavigationKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return NavigationKey::Up;
        case SDLK_DOWN: return NavigationKey::Down;
        case SDLK_LEFT: return NavigationKey::Left;
        case SDLK_RIGHT: return NavigationKey::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return NavigationKey::Press;
        case SDLK_ESCAPE: return NavigationKey::Back;
        default: return std::nullopt;
    }
}

// The OpenGL driver libraries SDL loads with the first renderer stay loaded for the life of the
// process. Every new device (each test engine, each benchmark size) then finds them in place
// instead of unloading and reloading the driver, and the leak checker can still name the driver's
// one-time allocations at exit.
void KeepGraphicsDriverLoaded() {
#ifdef __linux__
    // The walk below runs once per process and pins only libraries that are already loaded, so the
    // first call has to come after a renderer was made.
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name != nullptr ? info->dlpi_name : "";
            // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path
            // is the name. "/usr/lib/libGLX.so.0" gives "libGLX.so.0", which the "libGL" prefix
            // matches.
            const std::string_view name = path.substr(path.find_last_of('/') + 1);
            const bool driver = name.starts_with("libEGL") || name.starts_with("libGL") ||
                                name.starts_with("libglapi") || name.starts_with("libgallium") ||
                                name.starts_with("libLLVM") || path.find("/dri/") != std::string_view::npos;
            if (driver) {
                // RTLD_NOLOAD finds the library only if it is loaded already, and RTLD_NODELETE
                // marks it as never to be unloaded. The mark outlives the dlclose, which only
                // gives back the extra reference.
                if (void* handle = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
            }
            // Zero tells dl_iterate_phdr to go on to the next library; any other value would end
            // the walk.
            return 0;
        },
        nullptr);
#endif
}

// The usable bounds of every display present.
std::vector<ScreenRect> Displays() {
    // A display whose bounds cannot be read is left out, so the list can be shorter than SDL's
    // count, or empty.
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

// Only differences between two of these values mean anything. The steady clock does not jump when
// the system time is changed, so frame timings cannot turn negative.
double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool InitVideo(const char* driver) {
    // SDL reads the hint while it starts the video subsystem, so it must be set first. It stays
    // set afterwards, which is why a windowed device resets it before its own attempt.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Log::Message(std::string("Video driver '") + driver + "' is not available: " + SDL_GetError());
    return false;
}
}  // namespace

GraphicsDevice::GraphicsDevice(Engine& engine)
    : _engine(engine),
      _headless(engine.Config().headless),
      _requestedWidth(engine.Config().windowWidth),
      _requestedHeight(engine.Config().windowHeight) {
    // With either translation on, one finger would arrive twice, as a finger and as the mouse, and
    // press two touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!_headless) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        _videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!_videoReady) Log::Message(std::string("No display: ") + SDL_GetError() + "; drawing offscreen");
        // A windowed engine without a display carries on as a headless one. From here _headless
        // can be true while the configuration says false, so later code must ask _headless for
        // what the device really is.
        _headless = !_videoReady;
    }
    if (!_videoReady) _videoReady = InitVideo("offscreen") || InitVideo("dummy");
    if (!_videoReady) {
        Log::Error("No video driver could be started");
        // Leaving here means no sprite preparer, no sprite loader and no surface; Renderer() keeps
        // returning nullptr because _videoReady is false.
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    const std::filesystem::path cache = engine.Config().spriteCache;
    // The preparer gets a function instead of a pointer because no renderer exists yet; calling it
    // opens the surface when that is still to be done.
    _sprites = std::make_unique<SpritePreparer>([this] { return Renderer(); },
                                                cache.empty() ? SpriteCache::DefaultFolder() : cache);
    engine.GetResources().RegisterLoader<Sprite>(LoadSpriteFile, {".svg", ".png"});
    // A headless engine makes its surface only when something asks for pixels: a run that never
    // draws then never loads the graphics driver. One that keeps a window placement has it at once.
    if (!engine.Config().headless || engine.Config().rememberWindow) OpenSurface();
    // Without a surface this takes over the requested size, so Width() and Height() are right
    // before anything is drawn. After OpenSurface it usually finds nothing changed and returns.
    UpdateSize();
}

void GraphicsDevice::OpenSurface() {
    // Set before anything can fail, so a failed attempt is not repeated, with its log messages, on
    // every later call of Renderer().
    _surfaceTried = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (_headless) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE;
    bool fullscreen = _engine.Config().fullscreen;
    ScreenRect placement{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                         _requestedWidth, _requestedHeight};
    _rememberWindow = _engine.Config().rememberWindow;
    if (_rememberWindow) {
        const std::optional<WindowPlacement> stored = WindowPlacement::Load(_engine.Settings());
        // A stored placement counts only if ClampedTo can fit it to the displays present. It then
        // replaces the configured size and the configured fullscreen choice alike.
        if (const auto restored = stored ? stored->ClampedTo(Displays()) : std::nullopt) {
            placement = restored->rect;
            fullscreen = restored->fullscreen;
            Log::Message("Window restored at " + std::to_string(placement.x) + "," + std::to_string(placement.y) +
                         " size " + std::to_string(placement.width) + "x" + std::to_string(placement.height) +
                         (fullscreen ? ", fullscreen" : ""));
        }
    }
    if (fullscreen && !_headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow("Ridgerunner", placement.x, placement.y, placement.width, placement.height, flags);
    if (_window == nullptr) {
        Log::Error(std::string("The window could not be created: ") + SDL_GetError());
        return;
    }
    // Below this the interface's touch targets and texts no longer fit beside each other.
    if (!_headless) SDL_SetWindowMinimumSize(_window, kMinimumWindowWidth, kMinimumWindowHeight);
    // A window presents in step with the display where it can; nothing shows a headless frame.
    const Uint32 vsync = _headless ? 0u : static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC);
    _renderer =
        SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    _accelerated = _renderer != nullptr;
    if (_renderer == nullptr) {
        Log::Message(std::string("No accelerated renderer (") + SDL_GetError() + "); using the software renderer");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (_renderer == nullptr) {
        Log::Error(std::string("No renderer could be created: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        // What SDL granted can differ from what was asked for, so acceleration and vsync are read
        // back from the renderer. One named "software" never counts as accelerated, whatever its
        // flags say.
        _rendererName = info.name;
        _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 && _rendererName != "software";
        _pacing = SwapPacing((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
    }
    KeepGraphicsDriverLoaded();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // SDL looks at this hint when a texture is created, so it must be set before the first sprite
    // texture; "1" selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    UpdateSize();
}

// The renderer can be nullptr even after an attempt to open it, so callers have to check the
// result.
SDL_Renderer* GraphicsDevice::Renderer() {
    if (_renderer == nullptr && _videoReady && !_surfaceTried) OpenSurface();
    return _renderer;
}

// The order matters: the callbacks go first, with whatever they captured, then unused assets and
// the sprite preparer, then the renderer, and the window it draws to after it.
GraphicsDevice::~GraphicsDevice() {
    _passes.clear();
    // Cached sprites hold textures of this renderer: release them while it still exists (a texture
    // destroyed after its renderer would touch freed memory).
    _engine.GetResources().UnloadUnusedAssets();
    _sprites.reset();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsDevice::UpdateSize() {
    int w = _requestedWidth;
    int h = _requestedHeight;
    // On a high-density display the output is larger than the window: a window of 800x600 may have
    // 1600x1200 pixels, and the pixel size is the one kept.
    if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &w, &h);
    // SDL can send both SIZE_CHANGED and RESIZED for one change; the second finds the same size
    // and raises nothing. The new size is stored before the event, so handlers already read it
    // from Width() and Height().
    if (w == _width && h == _height) return;
    _width = w;
    _height = h;
    InputState::Current().SetScreenSize(w, h);
    OnResized.Raise(w, h);
}

void GraphicsDevice::Resize(int width, int height) {
    // Kept even without a window, so a headless surface opened later starts from this size.
    _requestedWidth = width;
    _requestedHeight = height;
    if (_window != nullptr) SDL_SetWindowSize(_window, width, height);
    UpdateSize();
    RememberPlacement();
}

void GraphicsDevice::MoveTo(int x, int y) {
    if (_window != nullptr) SDL_SetWindowPosition(_window, x, y);
    RememberPlacement();
}

void GraphicsDevice::ToggleFullscreen() {
    if (_window == nullptr || _headless) return;
    // Read before the switch, since the flags change with it; from here on it means that the
    // window was fullscreen.
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    const std::optional<WindowPlacement> stored =
        _rememberWindow ? WindowPlacement::Load(_engine.Settings()) : std::nullopt;
    if (full && stored) {
        // Right after leaving fullscreen the window still has the display's size: put it back where
        // it was, rather than storing that size as the windowed one.
        SDL_SetWindowSize(_window, stored->rect.width, stored->rect.height);
        SDL_SetWindowPosition(_window, stored->rect.x, stored->rect.y);
        WindowPlacement{stored->rect, false}.Save(_engine.Settings());
    } else {
        // On the way into fullscreen this stores the fullscreen flag and leaves the stored
        // windowed rectangle alone.
        RememberPlacement();
    }
    UpdateSize();
}

void GraphicsDevice::RememberPlacement() {
    if (!_rememberWindow || _window == nullptr) return;
    const Uint32 flags = SDL_GetWindowFlags(_window);
    const std::optional<WindowPlacement> stored = WindowPlacement::Load(_engine.Settings());
    // Starting from what is stored lets one part change alone: a window of 1000x700 that gets
    // maximised keeps 1000x700 as its stored size.
    WindowPlacement placement = stored.value_or(WindowPlacement{});
    placement.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // Fullscreen, maximised and minimised windows keep the windowed placement to go back to.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0) {
        SDL_GetWindowPosition(_window, &placement.rect.x, &placement.rect.y);
        SDL_GetWindowSize(_window, &placement.rect.width, &placement.rect.height);
    }
    // With nothing stored and no windowed size to read, the rectangle may be empty; such a
    // placement is not saved.
    if (placement.rect.width <= 0 || placement.rect.height <= 0) return;
    placement.Save(_engine.Settings());
}

std::optional<std::filesystem::path> GraphicsDevice::SavePlayerScreenshot() {
    const std::filesystem::path file = ScreenshotFolder::NewFile(ScreenshotFolder::Pictures(_engine.DataDirectory()),
                                                                 std::chrono::system_clock::now());
    if (!SaveScreenshot(file)) return std::nullopt;
    Log::Message("Screenshot saved to " + file.string());
    return file;
}

void GraphicsDevice::AddPass(RenderPass pass, const void* owner, std::function<void()> draw) {
    // Changing _passes now would invalidate the loop in DrawPasses, so the edit waits in the
    // queue.
    if (_drawingPasses) {
        _pendingPassEdits.push_back(PassEdit{true, Pass{pass, owner, std::move(draw)}});
        return;
    }
    _passes.push_back(Pass{pass, owner, std::move(draw)});
    // The stable sort keeps the order of registration within a pass: Canvas A, Canvas B and then
    // World C gives C, A, B, so B still draws over A.
    std::stable_sort(_passes.begin(), _passes.end(),
                     [](const Pass& a, const Pass& b) { return static_cast<int>(a.pass) < static_cast<int>(b.pass); });
}

void GraphicsDevice::RemovePasses(const void* owner) {
    if (_drawingPasses) {
        // Only the owner matters for a removal; the pass kind is a filler, as every pass of that
        // owner goes.
        _pendingPassEdits.push_back(PassEdit{false, Pass{RenderPass::World, owner, {}}});
        return;
    }
    std::erase_if(_passes, [owner](const Pass& p) { return p.owner == owner; });
}

void GraphicsDevice::DrawPasses() {
    // A pass may register or remove passes while drawing (an interface built while drawing): the
    // list stays as it is until the frame's passes are done, then the edits apply in order.
    _drawingPasses = true;
    // A pass removed during this loop can still be called in this frame, so what its callback uses
    // must live until the loop ends.
    for (const Pass& p : _passes) p.draw();
    // Cleared before the edits are applied, or AddPass and RemovePasses would only queue them
    // again. Order counts: an owner that removes its passes and adds a new one ends up with just
    // the new one.
    _drawingPasses = false;
    std::vector<PassEdit> edits;
    edits.swap(_pendingPassEdits);
    for (PassEdit& edit : edits) {
        if (edit.add) AddPass(edit.pass.pass, edit.pass.owner, std::move(edit.pass.draw));
        else RemovePasses(edit.pass.owner);
    }
}

void GraphicsDevice::PollEvents() {
    _frameStart = MonotonicSeconds();
    InputState& input = InputState::Current();
    input.BeginFrame();
    if (!_videoReady) return;
    // Without a window yet (headless) the events are still read: a quit (Ctrl+C) arrives as one.
    int windowW = _width;
    int windowH = _height;
    if (_window != nullptr) SDL_GetWindowSize(_window, &windowW, &windowH);
    // SDL reports the mouse in window units with y downwards, while the input state gets pixels
    // with y upwards. In an 800x600 window with 1600x1200 pixels both factors are 2, and the mouse
    // at (100, 50) becomes (200, 1100).
    const float toPixelsX = static_cast<float>(_width) / static_cast<float>(std::max(1, windowW));
    const float toPixelsY = static_cast<float>(_height) / static_cast<float>(std::max(1, windowH));
    auto mousePixels = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * toPixelsX, static_cast<float>(_height) - static_cast<float>(y) * toPixelsY};
    };
    // Key touches land at fixed points, gas on the right half and brake on the left: with
    // 1600x1200 pixels, (1200, 480) and (400, 480).
    const Vector2 gasZone{_width * 0.75f, _height * 0.4f};
    const Vector2 brakeZone{_width * 0.25f, _height * 0.4f};

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                _engine.Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                _engine.SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                _engine.SetApplicationPaused(false);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(&event);
                break;
            case SDL_FINGERDOWN:
                // Finger positions come as fractions from 0 to 1 with y downwards: (0.5, 0.25) on
                // 1600x1200 pixels becomes (800, 900).
                input.Press(static_cast<int>(event.tfinger.fingerId % 1000),
                            {event.tfinger.x * _width, (1.0f - event.tfinger.y) * _height});
                break;
            case SDL_FINGERMOTION:
                input.MoveTo(static_cast<int>(event.tfinger.fingerId % 1000),
                             {event.tfinger.x * _width, (1.0f - event.tfinger.y) * _height});
                break;
            case SDL_FINGERUP:
                input.Release(static_cast<int>(event.tfinger.fingerId % 1000));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    _mouseDown = true;
                    input.Press(-1, mousePixels(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so a hovering mouse creates no
                // touch.
                if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.MoveTo(-1, mousePixels(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    // The touch moves to where the button came up before it ends, so its last
                    // position is right even if no motion event came before.
                    input.MoveTo(-1, mousePixels(event.button.x, event.button.y));
                    input.Release(-1);
                }
                break;
            case SDL_KEYDOWN:
                if (const std::optional<NavigationKey> key = NavigationKeyOf(event.key.keysym.sym)) {
                    // Held arrows repeat through a menu; a held Enter or Escape acts once.
                    const bool arrow = *key != NavigationKey::Press && *key != NavigationKey::Back;
                    if (event.key.repeat == 0 || arrow) input.PressNavigation(*key);
                }
                // Repeats stop here, so a held key presses its touch once and a held F11 toggles
                // once.
                if (event.key.repeat != 0) break;
                if (IsGasKey(event.key.keysym.sym)) input.Press(kGasKeyFinger, gasZone, true);
                if (IsBrakeKey(event.key.keysym.sym)) input.Press(kBrakeKeyFinger, brakeZone, true);
                if (event.key.keysym.sym == SDLK_F11) {
                    ToggleFullscreen();
                    input.OnDebugKey.Raise(DebugKey::ToggleFullscreen);
                }
                if (event.key.keysym.sym == SDLK_F2) input.OnDebugKey.Raise(DebugKey::ToggleDiagnostics);
                if (event.key.keysym.sym == SDLK_F3) input.OnDebugKey.Raise(DebugKey::TogglePhysicsDebug);
                // Only noted here; Render takes the picture, after the events of this frame are
                // handled.
                if (event.key.keysym.sym == SDLK_F12) _screenshotRequested = true;
                if (event.key.keysym.sym == SDLK_AC_BACK) _engine.Quit();
                break;
            case SDL_KEYUP: {
                // Three keys share each virtual touch, so it ends only when none of them is down:
                // with Right and D held, letting go of D keeps the gas pressed.
                const Uint8* keys = SDL_GetKeyboardState(nullptr);
                const bool gasHeld = keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_UP];
                const bool brakeHeld = keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_DOWN];
                if (IsGasKey(event.key.keysym.sym) && !gasHeld) input.Release(kGasKeyFinger);
                if (IsBrakeKey(event.key.keysym.sym) && !brakeHeld) input.Release(kBrakeKeyFinger);
                break;
            }
            default:
                break;
        }
    }
}

void GraphicsDevice::EndFrame() { InputState::Current().EndFrame(); }

void GraphicsDevice::HandleWindowEvent(const void* sdlEvent) {
    // The header declares no SDL event type, so the pointer arrives untyped; it must point to a
    // whole SDL_Event.
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            _engine.SetApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            _engine.SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateSize();
            RememberPlacement();
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberPlacement();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // An unchanged frame would otherwise be skipped, and the uncovered window would stay
            // without its picture.
            Redraw();
            break;
        default:
            break;
    }
}

void GraphicsDevice::Render() {
    // Handled before the early return below, so a screenshot also works while drawing every frame
    // is switched off.
    if (_screenshotRequested) {
        _screenshotRequested = false;
        SavePlayerScreenshot();
    }
    // The flag is tested first, so with drawing switched off this does not open a headless
    // surface.
    if (!_drawEveryFrame || Renderer() == nullptr) {
        _pacing.NotPresented();
        return;
    }
    _frame.Clear();
    DrawPasses();
    if (ShowsWhatIsShown()) {
        // Here _shown stays as it is and _frame is cleared by the next drawn frame.
        ++_framesKept;
        _pacing.NotPresented();
        return;
    }
    // Replay and read-back belong on the window's own surface, so any texture target still set is
    // dropped first.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, _clearColor.R8(), _clearColor.G8(), _clearColor.B8(), 255);
    SDL_RenderClear(_renderer);
    _frame.Replay(_renderer);
    // Raised before Present because the back buffer's contents are not defined after presenting; a
    // handler can read the frame only now.
    OnFrameDrawn.Raise();
    Present();
    // Swapping makes the new list the shown one without copying it; the old one becomes scratch
    // space for the next frame.
    std::swap(_frame, _shown);
    _shownValid = true;
    _shownClear = _clearColor;
    _shownWidth = _width;
    _shownHeight = _height;
    // A redraw request is cleared only after a frame was presented, so it survives frames that are
    // not drawn.
    _redraw = false;
    ++_framesPresented;
}

bool GraphicsDevice::ShowsWhatIsShown() const {
    // Whoever watches the drawn frames (a recorder) is owed every frame.
    return _shownValid && !_redraw && OnFrameDrawn.Empty() && _shownClear == _clearColor &&
           _shownWidth == _width && _shownHeight == _height && _frame.SameAs(_shown);
}

void GraphicsDevice::Present() {
    if (_headless) {
        // Nothing presents a headless frame, so nothing would end it: the driver would keep every
        // frame's queued work (and its memory) until a read-back. Finish it as presenting would.
        Finish();
        return;
    }
    const double presentStart = MonotonicSeconds();
    SDL_RenderPresent(_renderer);
    // The time per frame at the target rate, about 0.0167 s at 60 frames per second; the lower
    // bound of 1 prevents a division by zero. The pacing gets the work time since PollEvents and
    // the time spent presenting separately.
    const double budget = 1.0 / std::max(1, _engine.GetTime().targetFrameRate);
    _pacing.Presented(presentStart - _frameStart, MonotonicSeconds() - presentStart, budget);
}

std::vector<std::uint8_t> GraphicsDevice::ReadPixels() {
    if (Renderer() == nullptr) return {};
    // A read-back always draws: the frame asked for may be one the screen was spared.
    _readBack.Clear();
    // Draws() now hands out _readBack, so the passes leave _frame and _shown untouched and the
    // next frame is still compared with what the screen really shows.
    _readingBack = true;
    // Passes edited during a read-back change _passes at once, as _drawingPasses is not set here;
    // the copy keeps this loop valid.
    const std::vector<Pass> passes = _passes;
    for (const Pass& p : passes) p.draw();
    _readingBack = false;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, _clearColor.R8(), _clearColor.G8(), _clearColor.B8(), 255);
    SDL_RenderClear(_renderer);
    _readBack.Replay(_renderer);
    return ReadDrawnFrame();
}

std::vector<std::uint8_t> GraphicsDevice::ReadDrawnFrame() const {
    std::vector<std::uint8_t> pixels;
    if (_renderer == nullptr) return pixels;
    // Four bytes per pixel without padding between rows, so 800x600 takes 1,920,000 bytes. The
    // casts come before the multiplication so it is not done in int.
    pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), _width * 4) != 0) {
        Log::Error(std::string("Reading the frame failed: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool GraphicsDevice::SaveScreenshot(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> pixels = ReadPixels();
    // Empty covers both a missing renderer and a failed read, so no file is written for either.
    if (pixels.empty()) return false;
    return WritePng(file, pixels.data(), _width, _height);
}

void GraphicsDevice::Finish() const {
    if (_renderer == nullptr) return;
    std::uint8_t pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    // Reading a pixel back cannot complete until the drawing before it is done, which forces the
    // wait; the pixel itself is thrown away.
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
}

}  // namespace platform
