// Measurement code: the plain-SDL side of the frame comparison, so it calls SDL directly.
#include "app/bench/reference_frame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace rr::bench {

namespace {
constexpr int kSprites = 20;
constexpr int kTerrainRows = 2;
constexpr float kTileSize = 256.0f;         // pixels per repetition of the ground texture
constexpr float kSpriteSize = 96.0f;        // pixels
constexpr int kFontSize = 48;               // pixels
constexpr float kScrollPerFrame = 6.0f;     // pixels

// Returns a texture the caller must destroy, or null when the file cannot be loaded or the texture
// cannot be made. The surface is only a staging copy and is freed whether or not the texture call
// succeeds.
SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}
}  // namespace

struct ReferenceFrame::State {
    int width = 0;
    int height = 0;
    int columns = 1;
    int columnsPerTile = 1;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* background = nullptr;
    SDL_Texture* ground = nullptr;
    SDL_Texture* sprite = nullptr;
    SDL_Texture* text = nullptr;
    SDL_FRect textRect{0, 0, 0, 0};
    bool ttfStarted = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    float scroll = 0.0f;
    int frame = 0;

    // Textures go before their renderer, and the renderer before its window, because destroying a
    // renderer also frees its textures. The null checks let a half-built state be torn down after
    // an early return in the constructor.
    ~State() {
        for (SDL_Texture* texture : {background, ground, sprite, text}) {
            if (texture != nullptr) SDL_DestroyTexture(texture);
        }
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (ttfStarted) TTF_Quit();
    }

    // Height of the ground line in pixels from the top, as two sine waves around 62 percent of the
    // frame height. At 720 pixels that is 446.4, plus or minus at most 61.2. The terrain and the
    // sprites both use it, so the sprites follow the hills.
    float GroundY(float x) const {
        const float h = static_cast<float>(height);
        const float worldX = x + scroll;
        return h * 0.62f + h * 0.06f * std::sin(worldX * 0.004f) + h * 0.025f * std::sin(worldX * 0.013f + 1.0f);
    }

    // The terrain strip for this frame's scroll: columns of quads from the ground line down.
    void BuildTerrain() {
        const float columnWidth = static_cast<float>(width) / static_cast<float>(columns);
        const float bottom = static_cast<float>(height);
        const SDL_Color white{255, 255, 255, 255};
        vertices.clear();
        for (int c = 0; c < columns; ++c) {
            const float x0 = columnWidth * static_cast<float>(c);
            const float x1 = x0 + columnWidth;
            // Keeps u between 0 and 1 by restarting the texture every columnsPerTile columns, so
            // no wrap mode is needed: with 50 columns per tile, column 51 spans 0.02 to 0.04.
            const float u0 = static_cast<float>(c % columnsPerTile) / static_cast<float>(columnsPerTile);
            const float u1 = u0 + 1.0f / static_cast<float>(columnsPerTile);
            const float top0 = GroundY(x0);
            const float top1 = GroundY(x1);
            for (int r = 0; r < kTerrainRows; ++r) {
                const float f0 = static_cast<float>(r) / kTerrainRows;
                const float f1 = static_cast<float>(r + 1) / kTerrainRows;
                const float a0 = top0 + (bottom - top0) * f0;
                const float a1 = top1 + (bottom - top1) * f0;
                const float b0 = top0 + (bottom - top0) * f1;
                const float b1 = top1 + (bottom - top1) * f1;
                // Corners run top left, top right, bottom right, bottom left; the index pattern in
                // SetTerrainTriangles depends on this order. Each row spans the full texture
                // height.
                vertices.push_back({{x0, a0}, white, {u0, 0.0f}});
                vertices.push_back({{x1, a1}, white, {u1, 0.0f}});
                vertices.push_back({{x1, b1}, white, {u1, 1.0f}});
                vertices.push_back({{x0, b0}, white, {u0, 1.0f}});
            }
        }
    }
};

ReferenceFrame::ReferenceFrame(int width, int height, int terrainTriangles, const ReferenceAssets& assets)
    : _state(std::make_unique<State>()) {
    State& s = *_state;
    s.width = width;
    s.height = height;
    SetTerrainTriangles(terrainTriangles);

    s.window = SDL_CreateWindow("Reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_HIDDEN);
    // From here a failure simply returns, leaving null handles by which Ready reports false.
    if (s.window == nullptr) return;
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    if (s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer == nullptr) return;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.background = LoadTexture(s.renderer, assets.background);
    s.ground = LoadTexture(s.renderer, assets.groundFill);
    s.sprite = LoadTexture(s.renderer, assets.sprite);
    s.ttfStarted = TTF_Init() == 0;
    if (s.ttfStarted) {
        if (TTF_Font* font = TTF_OpenFont(assets.font.string().c_str(), kFontSize)) {
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Distance 1234 m", SDL_Color{255, 255, 255, 255})) {
                s.text = SDL_CreateTextureFromSurface(s.renderer, surface);
                s.textRect = {32.0f, 32.0f, static_cast<float>(surface->w), static_cast<float>(surface->h)};
                SDL_FreeSurface(surface);
            }
            TTF_CloseFont(font);
        }
    }
    for (int i = 0; i < 3; ++i) DrawTimed();  // textures uploaded, shaders built
}

ReferenceFrame::~ReferenceFrame() = default;

// Turns a triangle count into columns of two quads and builds the index list. At a width of 1280,
// 1000 triangles give 500 quads and 250 columns of 5.12 pixels, with 50 columns to a 256-pixel
// tile. Counts below 8, negative ones included, give one column.
void ReferenceFrame::SetTerrainTriangles(int triangles) {
    State& s = *_state;
    const int quads = std::max(kTerrainRows, triangles / 2);
    const int columns = std::max(1, quads / kTerrainRows);
    // The default column count is already 1, so the empty index list is what makes the first call
    // build even when one column is asked for.
    if (columns == s.columns && !s.indices.empty()) return;
    s.columns = columns;
    const float columnWidth = static_cast<float>(s.width) / static_cast<float>(s.columns);
    s.columnsPerTile = std::max(1, static_cast<int>(std::lround(kTileSize / columnWidth)));
    s.indices.clear();
    for (int q = 0; q < s.columns * kTerrainRows; ++q) {
        // Two triangles for each quad of four vertices: quad 2 starts at vertex 8 and gives 8, 9,
        // 10 and 8, 10, 11.
        for (int corner : {0, 1, 2, 0, 2, 3}) s.indices.push_back(q * 4 + corner);
    }
    // BuildTerrain clears and refills this vector in each timed frame; reserving here keeps its
    // allocation out of the measurement.
    s.vertices.reserve(static_cast<std::size_t>(s.columns * kTerrainRows * 4));
}

bool ReferenceFrame::Ready() const {
    const State& s = *_state;
    return s.renderer != nullptr && s.background != nullptr && s.ground != nullptr && s.sprite != nullptr &&
           s.text != nullptr;
}

std::string ReferenceFrame::RendererDescription() const {
    SDL_RendererInfo info;
    if (_state->renderer == nullptr || SDL_GetRendererInfo(_state->renderer, &info) != 0) return "no renderer";
    const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    return std::string(info.name) + (accelerated ? " (accelerated)" : " (software fallback)");
}

double ReferenceFrame::DrawTimed() {
    if (!Ready()) return 0.0;
    State& s = *_state;
    const auto start = std::chrono::steady_clock::now();
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 90, 160, 220, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopyF(s.renderer, s.background, nullptr, nullptr);
    s.BuildTerrain();
    SDL_RenderGeometry(s.renderer, s.ground, s.vertices.data(), static_cast<int>(s.vertices.size()), s.indices.data(),
                       static_cast<int>(s.indices.size()));
    for (int i = 0; i < kSprites; ++i) {
        const float x = static_cast<float>(s.width) * (0.05f + 0.045f * static_cast<float>(i));
        // The rectangle's top is 115.2 pixels above the ground, which leaves its lower edge 19.2
        // pixels clear of it.
        const float y = s.GroundY(x) - kSpriteSize * 1.2f;
        const SDL_FRect rect{x, y, kSpriteSize, kSpriteSize};
        // Three degrees per frame and 17 between neighbours: in frame 10, sprite 2 is at 64.
        const double angle = static_cast<double>((s.frame * 3 + i * 17) % 360);
        SDL_RenderCopyExF(s.renderer, s.sprite, nullptr, &rect, angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderCopyF(s.renderer, s.text, nullptr, &s.textRect);
    Uint8 pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    // Reading a pixel back makes SDL send its queued drawing and wait for the result, so the clock
    // stops after the work is done and not merely after it is queued.
    SDL_RenderReadPixels(s.renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    const auto end = std::chrono::steady_clock::now();
    // Advanced after the clock has stopped, so that successive frames differ; a call that is not
    // ready leaves both values unchanged.
    s.scroll += kScrollPerFrame;
    ++s.frame;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace rr::bench
