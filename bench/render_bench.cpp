// Frame cost of a level-like scene drawn through the world renderer, against the same scene drawn
// with plain SDL calls in the same run: a full-screen background, a textured hilly ground piece,
// twenty turned sprites. Each frame is timed up to a read-back, so the GPU work is included.
// Reports the median of each and their ratio (the renderer should stay within 1.15 of plain SDL).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/platform_systems.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_path.h"
#include "platform/render/texture.h"
#include "platform/render/world_renderer.h"
#include "platform/storage/temporary_directory.h"

namespace {

using platform::Vector2;

// Draws one scene in two ways, through the platform's renderer and with direct SDL calls, and
// compares the median frame times. BenchScene sets up the engine objects and keeps the sprites,
// quads and coin placements that its raw path needs to paint the same picture. Both paths use the
// same device and end in the same Finish call, so they differ in the drawing alone. BM_WorldFrame
// fetches the scene for its size from a holder that keeps a single engine alive, and main empties
// that holder before shutting down.
constexpr int kSpriteCount = 20;
constexpr float kCameraSize = 5.0f;             // world units, half the view height
constexpr Vector2 kCameraPosition{20.0f, 1.0f};  // world units

// Heights stay within 2.3 units of zero, while the camera sees y from -4 to 6, so the whole ground
// line is inside the view.
float Ground(float x) { return 1.6f * std::sin(x * 0.25f) + 0.7f * std::sin(x * 0.71f + 1.0f); }

// One engine with the scene built in it, plus what the plain-SDL version needs.
class BenchScene {
public:
    BenchScene(int width, int height) : _width(width), _height(height) {
        platform::EngineConfig config;
        config.dataDirectory = _data.Path();
        config.headless = true;
        config.fixedFrameTime = 1.0f / 60.0f;
        config.windowWidth = width;
        config.windowHeight = height;
        _engine = std::make_unique<platform::Engine>(config);
        platform::AddPlatformSystems(*_engine);
        _device = _engine->GetSystem<platform::GraphicsDevice>();
        Build();
        for (int i = 0; i < 3; ++i) {  // textures uploaded, shaders compiled
            PlatformFrame();
            RawFrame();
        }
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Ready() const { return _device != nullptr && _device->Renderer() != nullptr && _background && _fill; }
    // The count belongs to the latest PlatformFrame; RawFrame draws past the world renderer and
    // does not add to it.
    int Triangles() const { return platform::WorldRenderer::Find()->LastTriangles(); }

    void PlatformFrame() {
        _device->Render();
        _device->Finish();
    }

    void RawFrame() {
        SDL_Renderer* r = _device->Renderer();
        SDL_SetRenderTarget(r, nullptr);
        // The same colour as the camera's #8fd3ff, written in decimal.
        SDL_SetRenderDrawColor(r, 143, 211, 255, 255);
        SDL_RenderClear(r);
        // Painted from back to front: background, ground fill, ground edge, coins. SDL has no
        // sorting order, so the sequence of calls decides what covers what.
        SDL_RenderCopy(r, _background->texture->Native(), nullptr, nullptr);
        DrawQuadsRaw(_fillQuads, _fill->texture->Native());
        DrawQuadsRaw(_edgeQuads, _edge->texture->Native());
        const float k = static_cast<float>(_height) / (2.0f * kCameraSize);
        for (const Placed& s : _sprites) {
            const Vector2 p = ToPixels(s.position);
            // SDL places a box by its top left corner, so half the size is taken off the centre.
            // At 1080 lines a coin of 0.6 units is 64.8 pixels wide.
            const SDL_FRect box{p.x - s.size * k * 0.5f, p.y - s.size * k * 0.5f, s.size * k, s.size * k};
            // SDL turns clockwise for positive angles and its y axis points down, hence the minus
            // sign. The null centre makes the coin turn about the middle of its box.
            SDL_RenderCopyExF(r, _coin->texture->Native(), nullptr, &box, -s.angle, nullptr, SDL_FLIP_NONE);
        }
        _device->Finish();
    }

private:
    // How one coin lies in the world, kept so that RawFrame can repeat what the coin's
    // SpriteRenderer was given.
    struct Placed {
        Vector2 position;  // world units
        float angle;       // degrees
        float size;        // world units
    };

    void Build() {
        auto& camera = _engine->CreateObject("Camera").AddComponent<platform::Camera>();
        camera.SetSize(kCameraSize);
        camera.SetBackgroundColor(platform::Color::FromHex("#8fd3ff"));
        camera.GetTransform().SetPosition({kCameraPosition.x, kCameraPosition.y, -10.0f});

        _background = platform::Sprite::Load("Sprites/Backgrounds/meadow");
        _fill = platform::Sprite::Load("Sprites/Ground/meadow_fill");
        _edge = platform::Sprite::Load("Sprites/Ground/meadow_edge");
        _coin = platform::Sprite::Load("Sprites/Pickups/coin_5");
        if (!_background || !_fill || !_edge || !_coin) return;

        auto& background = _engine->CreateObject("Background").AddComponent<platform::SpriteRenderer>(_background);
        background.SetSortingOrder(-100);
        // Fills the camera's view exactly, as the raw path does by copying the texture over the
        // whole target.
        background.SetSize(Vector2{camera.ViewWidth(), camera.ViewHeight()});
        background.GetTransform().SetPosition(kCameraPosition);

        auto& ground = _engine->CreateObject("Ground").AddComponent<platform::TerrainPath>();
        std::vector<Vector2> path;
        // 334 points from x = 0 to 39.96. At 16:9 the camera sees about 11.1 to 28.9, so the
        // ground runs past both sides of the picture.
        for (float x = 0.0f; x <= 40.0f; x += 0.12f) path.push_back({x, Ground(x)});
        ground.SetPoints(path);
        ground.SetBottomY(-12.0f);
        ground.SetFillSprite(_fill);
        ground.SetEdgeSprite(_edge);
        ground.SetEdgeHeight(0.48f);
        // Copied after points, bottom and edge height are set, so the raw path draws the very
        // quads the terrain has built. A later change to the ground would not reach these copies.
        _fillQuads = ground.FillQuads();
        _edgeQuads = ground.EdgeQuads();

        for (int i = 0; i < kSpriteCount; ++i) {
            const float x = kCameraPosition.x - 8.0f + 0.8f * static_cast<float>(i);
            // Coin 4, for example, lies at x = 15.2, 1.3 units above the ground and turned by 72
            // degrees. The row ends at x = 27.2, so the coins' centres are all in view.
            const Placed placed{{x, Ground(x) + 1.0f + 0.3f * static_cast<float>(i % 3)}, 18.0f * static_cast<float>(i),
                                0.6f};
            _sprites.push_back(placed);
            auto& coin = _engine->CreateObject("Coin").AddComponent<platform::SpriteRenderer>(_coin);
            coin.SetSize(Vector2{placed.size, placed.size});
            coin.SetSortingOrder(5);
            coin.GetTransform().SetPosition(placed.position);
            coin.GetTransform().SetRotation(placed.angle);
        }
    }

    // World y points up and pixel y down, so y is subtracted from the middle of the picture. With
    // 1920 by 1080 a unit is 108 pixels, and the world point (22, 3) lands on pixel (1176, 324).
    Vector2 ToPixels(Vector2 world) const {
        const float k = static_cast<float>(_height) / (2.0f * kCameraSize);
        return {(world.x - kCameraPosition.x) * k + static_cast<float>(_width) * 0.5f,
                static_cast<float>(_height) * 0.5f - (world.y - kCameraPosition.y) * k};
    }

    // What a hand-written renderer does: world quads to pixels, one geometry call per texture.
    void DrawQuadsRaw(const std::vector<platform::TexturedVertex>& quads, SDL_Texture* texture) {
        // Clearing keeps the memory, so once the warm-up frames have grown both buffers, timed
        // frames need no allocation for them.
        _vertices.clear();
        _indices.clear();
        // Four vertices form a quad. Writing the test as q + 3 < size also copes with an empty
        // list, where size - 3 would wrap round to a huge number.
        for (std::size_t q = 0; q + 3 < quads.size(); q += 4) {
            const int first = static_cast<int>(_vertices.size());
            for (std::size_t i = q; i < q + 4; ++i) {
                const Vector2 p = ToPixels(quads[i].position);
                // White leaves the texture's colours unchanged.
                _vertices.push_back({{p.x, p.y}, {255, 255, 255, 255}, {quads[i].uv.x, quads[i].uv.y}});
            }
            // Two triangles that share the diagonal from corner 0 to corner 2. The second quad,
            // with first = 4, gives 4, 5, 6 and 4, 6, 7.
            for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
        }
        SDL_RenderGeometry(_device->Renderer(), texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
    }

    int _width;
    int _height;
    platform::TemporaryDirectory _data{"rr-render-bench"};
    // Members are destroyed in reverse order: the sprite handles below are released while the
    // engine still exists, and the data directory above goes after it.
    std::unique_ptr<platform::Engine> _engine;
    // Borrowed from the engine, not owned.
    platform::GraphicsDevice* _device = nullptr;
    std::shared_ptr<platform::Sprite> _background;
    std::shared_ptr<platform::Sprite> _fill;
    std::shared_ptr<platform::Sprite> _edge;
    std::shared_ptr<platform::Sprite> _coin;
    std::vector<platform::TexturedVertex> _fillQuads;
    std::vector<platform::TexturedVertex> _edgeQuads;
    std::vector<Placed> _sprites;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

// The scene of the size asked for; one engine exists at a time, kept while the size stays.
std::unique_ptr<BenchScene>& SceneHolder() {
    static std::unique_ptr<BenchScene> scene;
    return scene;
}

BenchScene& SceneOfSize(int width, int height) {
    auto& scene = SceneHolder();
    if (!scene || scene->Width() != width || scene->Height() != height) {
        // The old scene has to go first. Assigning the new one directly would construct its engine
        // while the old engine was still alive. References handed out earlier are invalid from
        // here on.
        scene.reset();
        scene = std::make_unique<BenchScene>(width, height);
    }
    return *scene;
}

// Takes a copy because sorting reorders it. For an even count it returns the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_WorldFrame(benchmark::State& state) {
    BenchScene& scene = SceneOfSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scene.Ready()) {
        state.SkipWithError("the scene's sprites or the renderer are missing");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> platformMs;
    std::vector<double> rawMs;
    for (auto _ : state) {
        // Both versions are drawn in every iteration, one right after the other, so a slow spell
        // of the machine hits both alike. The time the library itself reports is the sum of the
        // two; the counters below hold them apart.
        const auto t0 = Clock::now();
        scene.PlatformFrame();
        const auto t1 = Clock::now();
        scene.RawFrame();
        const auto t2 = Clock::now();
        platformMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        rawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double platform = Median(platformMs);
    const double raw = Median(rawMs);
    state.counters["platform_ms"] = platform;
    state.counters["raw_sdl_ms"] = raw;
    state.counters["ratio"] = raw > 0.0 ? platform / raw : 0.0;
    state.counters["triangles"] = scene.Triangles();
    // The library may call this function several times with growing iteration counts, so a size
    // can print more than one line; the later ones rest on more frames.
    std::printf("%lldx%lld: platform %.3f ms, raw SDL %.3f ms, ratio %.3f (goal <= 1.15), %d triangles\n",
                static_cast<long long>(state.range(0)), static_cast<long long>(state.range(1)), platform, raw,
                raw > 0.0 ? platform / raw : 0.0, scene.Triangles());
}
BENCHMARK(BM_WorldFrame)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    SceneHolder().reset();  // the engine goes before the libraries' static state
    benchmark::Shutdown();
    return 0;
}
