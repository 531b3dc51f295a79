/*
 * Collects a frame's quads, lines and clip boxes as commands over shared buffers, then plays them
 * to SDL in order. Quad picks the blending and may split a picture into strips, and Storage::Add
 * joins a quad to the last command when their drawing state matches. Replay first runs
 * HideCovered, which walks the commands backwards and writes what stays visible into separate
 * working buffers. The collected commands stay unchanged by this, so SameAs and the counts give
 * the same answers before and after a Replay.
 */
#include "platform/render/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/screen_cover.h"
#include "platform/render/texture.h"

namespace platform {

namespace {
enum class Kind : std::uint8_t { Geometry, Lines, Clip };

// One step of the frame. Positions are offsets into Storage's vectors rather than pointers, so
// they stay valid while those vectors grow.
struct Command {
    Kind kind = Kind::Geometry;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;  // geometry: how its texture is sampled
    SDL_Texture* native = nullptr;              // geometry: the texture drawn (nullptr: flat colours)
    std::uint64_t serial = 0;                   // which texture that is, for comparing frames
    int first = 0;                              // geometry: first vertex; lines: first point
    int count = 0;                              // vertices or points
    int firstIndex = 0;                         // geometry
    int indexCount = 0;                         // geometry
    SDL_Color color{};                          // lines
    bool clipped = false;                       // clip: a box (true) or the whole screen
    SDL_Rect box{};                             // clip

    // The texture is compared by serial and not by its native pointer, because an address can be
    // used again for another texture.
    bool operator==(const Command& o) const {
        return kind == o.kind && blend == o.blend && scale == o.scale && serial == o.serial &&
               first == o.first && count == o.count && firstIndex == o.firstIndex &&
               indexCount == o.indexCount && color.r == o.color.r && color.g == o.color.g &&
               color.b == o.color.b && color.a == o.color.a && clipped == o.clipped && box.x == o.box.x &&
               box.y == o.box.y && box.w == o.box.w && box.h == o.box.h;
    }
};

SDL_Vertex ToSdl(const ScreenVertex& v) {
    return SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
}

// Adding 0.5 before the cast rounds to the nearest byte instead of down: halfway from 0 to 255 is
// 127.5, which gives 128.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(Lerp(static_cast<float>(a), static_cast<float>(b), t) + 0.5f);
}

// The point a fraction t of the way from a to b, its texel row set to exactly v.
SDL_Vertex Between(const ScreenVertex& a, const ScreenVertex& b, float t, float v) {
    return SDL_Vertex{{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t},
                      {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)},
                      {a.u + (b.u - a.u) * t, v}};
}

// The renderer sets a texture's filtering when asked, not when its queued draws run: the draws
// queued so far go first, so they keep the filtering they were drawn with.
void SetScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    // When the mode already matches there is no flush, so SDL can keep batching. A failed query
    // counts as a mismatch.
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode) return;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, mode);
}

bool OpaqueColours(const ScreenVertex (&corners)[4]) {
    return std::all_of(std::begin(corners), std::end(corners),
                       [](const ScreenVertex& v) { return v.a == 255; });
}

// The shoelace formula: a 10 by 4 box sums to 80 and gives 40. The absolute value makes the
// corners' direction irrelevant.
float ScreenArea(const ScreenVertex (&c)[4]) {
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) twice += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
    return std::abs(twice) * 0.5f;
}

// The tolerance absorbs float error from the projection: 2.9995 counts as whole, 2.99 does not.
bool Whole(float value) {
    return std::abs(value - std::round(value)) < 1e-3f;
}

// An upright quad on whole pixels that shows its texels one to one: every pixel's centre falls on
// a texel's centre, where filtering reads that texel alone, so the nearest texel is the same
// picture for much less work on a software rasteriser (a full-screen background is one).
bool TexelForPixel(const SDL_Vertex (&c)[4], int textureWidth, int textureHeight) {
    const auto w = static_cast<float>(textureWidth);
    const auto h = static_cast<float>(textureHeight);
    // Edges are compared exactly, so a quad turned even slightly keeps linear filtering.
    const bool upright = c[0].position.y == c[1].position.y && c[3].position.y == c[2].position.y &&
                         c[0].position.x == c[3].position.x && c[1].position.x == c[2].position.x &&
                         c[0].tex_coord.y == c[1].tex_coord.y && c[3].tex_coord.y == c[2].tex_coord.y &&
                         c[0].tex_coord.x == c[3].tex_coord.x && c[1].tex_coord.x == c[2].tex_coord.x;
    if (!upright) return false;
    const float width = std::abs(c[1].position.x - c[0].position.x);
    const float height = std::abs(c[3].position.y - c[0].position.y);
    // Position, texel offset and scale must all fit. With a texture 64 wide, u from 0.25 to 0.75
    // spans 32 texels, so the quad must be 32 pixels wide, and u = 0.25 starts on whole texel 16.
    // The inner absolute values let mirrored pictures pass too.
    return width > 0.0f && height > 0.0f && Whole(c[0].position.x) && Whole(c[0].position.y) &&
           Whole(c[2].position.x) && Whole(c[2].position.y) && Whole(c[0].tex_coord.x * w) &&
           Whole(c[0].tex_coord.y * h) &&
           std::abs(std::abs(c[1].tex_coord.x - c[0].tex_coord.x) * w - width) < 1e-3f &&
           std::abs(std::abs(c[3].tex_coord.y - c[0].tex_coord.y) * h - height) < 1e-3f;
}

// The texels run down the quad from edge 0-1 to edge 3-2, each of those edges on one texel row:
// how sprites, panels and ground tiles are drawn. Only such a quad can be cut by rows.
bool RowsRunDown(const ScreenVertex (&c)[4]) {
    // The last test also keeps the v range from being zero, which AddRows divides by.
    return c[0].v == c[1].v && c[3].v == c[2].v && c[0].u == c[3].u && c[1].u == c[2].u && c[0].v != c[3].v;
}
}  // namespace

ScreenQuadCorners ScreenQuad(float left, float top, float width, float height, Color color) {
    const std::uint8_t r = color.R8();
    const std::uint8_t g = color.G8();
    const std::uint8_t b = color.B8();
    const std::uint8_t a = color.A8();
    return {{ScreenVertex{left, top, r, g, b, a, 0.0f, 0.0f},
             ScreenVertex{left + width, top, r, g, b, a, 1.0f, 0.0f},
             ScreenVertex{left + width, top + height, r, g, b, a, 1.0f, 1.0f},
             ScreenVertex{left, top + height, r, g, b, a, 0.0f, 1.0f}}};
}

// The collected frame and Replay's scratch data. Each command's indices count from its own first
// vertex, not from the start of the vertex buffer.
struct DrawList::Storage {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_FPoint> points;

    // Replay's working storage, kept from frame to frame.
    struct Shown {
        int first = 0;  // into shownVertices; -1: the command's own vertices, all of them
        int count = 0;
    };
    ScreenCover cover;
    // Runs parallel to commands, one entry for each, as does clipped below.
    std::vector<Shown> shown;
    std::vector<SDL_Vertex> shownVertices;
    // The same six-index pattern repeated for quad after quad. It only grows, since its contents
    // do not depend on the frame.
    std::vector<int> shownIndices;
    std::vector<bool> clipped;
    int hiddenQuads = 0;

    void Add(const Texture* texture, SDL_Texture* native, SDL_BlendMode blend, const SDL_Vertex (&quad)[4]) {
        const std::uint64_t serial = texture != nullptr ? texture->Serial() : 0;
        const SDL_ScaleMode scale =
            texture != nullptr && TexelForPixel(quad, texture->Width(), texture->Height())
                ? SDL_ScaleModeNearest
                : SDL_ScaleModeLinear;
        Command* last = commands.empty() ? nullptr : &commands.back();
        // Only the last command may be extended, because joining an earlier one would change the
        // drawing order: textures A, A, B, A make three commands. A line or clip command in
        // between also starts a new one.
        if (last == nullptr || last->kind != Kind::Geometry || last->serial != serial ||
            last->native != native || last->blend != blend || last->scale != scale) {
            Command command;
            command.blend = blend;
            command.scale = scale;
            command.native = native;
            command.serial = serial;
            command.first = static_cast<int>(vertices.size());
            command.firstIndex = static_cast<int>(indices.size());
            commands.push_back(command);
            last = &commands.back();
        }
        // Must run before count is raised. The second quad of a command sees count 4 and gets 4,
        // 5, 6, 4, 6, 7.
        for (const int i : {0, 1, 2, 0, 2, 3}) indices.push_back(last->count + i);
        vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
        last->count += 4;
        last->indexCount += 6;
    }

    // The part of the quad between texel rows p and q, blended or not.
    void AddRows(const Texture* texture, SDL_Texture* native, SDL_BlendMode blend, const ScreenVertex (&c)[4],
                 float p, float q) {
        // An empty or reversed range adds nothing, so Quad can pass all three strips without
        // checking them.
        if (!(q > p)) return;
        const float va = c[0].v;
        // Negative for a picture drawn upside down, which still works: with v running from 1 to 0,
        // p = 0.25 gives tp = 0.75 and q = 0.5 gives tq = 0.5.
        const float span = c[3].v - va;
        const float tp = (p - va) / span;
        const float tq = (q - va) / span;
        // The row where one strip ends is passed as the start of the next, so both compute
        // identical corners there and no gap or overlap opens between them.
        const SDL_Vertex piece[4] = {Between(c[0], c[3], tp, p), Between(c[1], c[2], tp, p),
                                     Between(c[1], c[2], tq, q), Between(c[0], c[3], tq, q)};
        Add(texture, native, blend, piece);
    }
};

DrawList::DrawList() : _storage(std::make_unique<Storage>()) {}
// The moves and the destructor are defaulted here because unique_ptr needs the complete Storage to
// delete it. A moved-from list has no storage and may only be assigned to or destroyed.
DrawList::DrawList(DrawList&&) noexcept = default;
DrawList& DrawList::operator=(DrawList&&) noexcept = default;
DrawList::~DrawList() = default;

// Replay's working storage is left alone, so HiddenQuads still reports the last Replay after a
// Clear.
void DrawList::Clear() {
    _storage->commands.clear();
    _storage->vertices.clear();
    _storage->indices.clear();
    _storage->points.clear();
}

// Tries the cases that need no cutting first: flat colour, unknown rows, wholly empty and wholly
// opaque pictures. Only what remains is split into strips.
void DrawList::Quad(const Texture* texture, const ScreenVertex (&corners)[4]) {
    Storage& s = *_storage;
    const bool opaqueColours = OpaqueColours(corners);
    const SDL_Vertex whole[4] = {ToSdl(corners[0]), ToSdl(corners[1]), ToSdl(corners[2]), ToSdl(corners[3])};
    if (texture == nullptr) {
        s.Add(nullptr, nullptr, opaqueColours ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, whole);
        return;
    }
    SDL_Texture* native = texture->Native();
    if (native == nullptr) return;  // a picture that could not be prepared draws nothing
    const std::optional<AlphaRows>& rows = texture->Rows();
    // With nothing known about the rows the picture may have transparent texels anywhere, so it is
    // blended whole.
    if (!rows || rows->height <= 0) {
        s.Add(texture, native, SDL_BLENDMODE_BLEND, whole);
        return;
    }
    if (rows->Empty()) return;
    if (rows->Opaque()) {
        // Even an opaque picture has to blend when a corner's alpha is below 255, as the tint then
        // makes it see-through.
        s.Add(texture, native, opaqueColours ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, whole);
        return;
    }
    // A cut can turn one quad into three with different blending, so a quad of small area stays in
    // one blended piece.
    if (!RowsRunDown(corners) || ScreenArea(corners) < kSmallestCutArea) {
        s.Add(texture, native, SDL_BLENDMODE_BLEND, whole);
        return;
    }
    // Texel rows as texture coordinates. Filtering reads one row either side of a sample, so the
    // visible part grows by a row and the solid band shrinks by one: what is left out is wholly
    // transparent and what is drawn unblended is wholly opaque, pixel for pixel.
    const auto h = static_cast<float>(rows->height);
    // Ordering the two ends lets the limits below work for upside-down pictures too.
    const float low = std::min(corners[0].v, corners[3].v);
    const float high = std::max(corners[0].v, corners[3].v);
    // For 100 rows, visible 20 to 80 and opaque 30 to 70, on a quad showing v 0 to 1: shown is
    // 0.19 to 0.81 and solid is 0.31 to 0.69. The clamps to low and high keep a quad that shows
    // part of a texture within that part.
    const float shownFrom = std::max(low, static_cast<float>(rows->visibleBegin - 1) / h);
    const float shownTo = std::min(high, static_cast<float>(rows->visibleEnd + 1) / h);
    float solidFrom = std::max(shownFrom, static_cast<float>(rows->opaqueBegin + 1) / h);
    float solidTo = std::min(shownTo, static_cast<float>(rows->opaqueEnd - 1) / h);
    // Without a usable solid band both limits move to shownTo, so the first strip covers the whole
    // visible range and the other two are empty.
    if (!opaqueColours || !(solidTo > solidFrom)) solidFrom = solidTo = shownTo;
    s.AddRows(texture, native, SDL_BLENDMODE_BLEND, corners, shownFrom, solidFrom);
    s.AddRows(texture, native, SDL_BLENDMODE_NONE, corners, solidFrom, solidTo);
    s.AddRows(texture, native, SDL_BLENDMODE_BLEND, corners, solidTo, shownTo);
}

void DrawList::Lines(const float* xy, int points, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a) {
    if (xy == nullptr || points < 2) return;
    Storage& s = *_storage;
    Command command;
    command.kind = Kind::Lines;
    command.first = static_cast<int>(s.points.size());
    command.count = points;
    command.color = SDL_Color{r, g, b, a};
    // The points are copied, so the caller may reuse its buffer at once, as DrawBatch does.
    for (int i = 0; i < points; ++i) s.points.push_back(SDL_FPoint{xy[2 * i], xy[2 * i + 1]});
    s.commands.push_back(command);
}

void DrawList::Clip(const ClipBox* box) {
    Command command;
    command.kind = Kind::Clip;
    command.clipped = box != nullptr;
    if (box != nullptr) command.box = SDL_Rect{box->x, box->y, box->width, box->height};
    _storage->commands.push_back(command);
}

// Fills shown, shownVertices and shownIndices for Replay. It can be const because it changes only
// what _storage points to.
void DrawList::HideCovered(int width, int height) const {
    Storage& s = *_storage;
    const std::size_t count = s.commands.size();
    // An entry of -1 means the command is drawn from its own vertices; this stays so for commands
    // that lose nothing.
    s.shown.assign(count, Storage::Shown{-1, 0});
    s.shownVertices.clear();
    s.hiddenQuads = 0;
    s.clipped.assign(count, false);
    // The clip in force depends on earlier commands, so it is recorded going forwards before the
    // backward walk needs it.
    bool clip = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (s.commands[i].kind == Kind::Clip) clip = s.commands[i].clipped;
        s.clipped[i] = clip;
    }
    // From the last command back: what is drawn later hides what is drawn before it.
    s.cover.Reset(width, height);
    for (std::size_t i = count; i-- > 0;) {
        const Command& c = s.commands[i];
        if (c.kind != Kind::Geometry) continue;
        const SDL_Vertex* quads = s.vertices.data() + c.first;
        const int start = static_cast<int>(s.shownVertices.size());
        bool cut = false;
        // The cover holds only later commands here. This command's own quads are added after the
        // loop, so they never hide one another.
        for (int q = 0; q < c.count; q += 4) {
            SDL_Vertex part[4];
            switch (s.cover.Cut(quads + q, part)) {
                case ScreenCover::Shown::Whole:
                    s.shownVertices.insert(s.shownVertices.end(), quads + q, quads + q + 4);
                    break;
                case ScreenCover::Shown::Part:
                    s.shownVertices.insert(s.shownVertices.end(), std::begin(part), std::end(part));
                    cut = true;
                    ++s.hiddenQuads;
                    break;
                case ScreenCover::Shown::Nothing:
                    cut = true;
                    ++s.hiddenQuads;
                    break;
            }
        }
        // A cut command with no vertices left gets count 0, which tells Replay to skip it. If
        // nothing was cut, the copies are dropped again.
        if (cut) {
            s.shown[i] = Storage::Shown{start, static_cast<int>(s.shownVertices.size()) - start};
        } else {
            s.shownVertices.resize(static_cast<std::size_t>(start));
        }
        // A blended quad lets what is beneath show through, and a clipped one may not reach all
        // its pixels, so neither may hide anything.
        if (c.blend != SDL_BLENDMODE_NONE || s.clipped[i]) continue;
        // Taken only after the last insertion, since growing shownVertices would move its data.
        const SDL_Vertex* drawn = cut ? s.shownVertices.data() + start : quads;
        const int drawnCount = cut ? s.shown[i].count : c.count;
        for (int q = 0; q < drawnCount; q += 4) s.cover.AddOpaque(drawn + q);
    }
    // Sized for all the kept quads, which is enough for any single command: 8 vertices need 12
    // indices.
    const std::size_t largest = s.shownVertices.size() / 4 * 6;
    while (s.shownIndices.size() < largest) {
        const int first = static_cast<int>(s.shownIndices.size() / 6 * 4);
        for (const int k : {0, 1, 2, 0, 2, 3}) s.shownIndices.push_back(first + k);
    }
}

void DrawList::Replay(SDL_Renderer* renderer) const {
    if (renderer == nullptr) return;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // Must run before the loop, which reads the entry in shown for each geometry command.
    HideCovered(width, height);
    const Storage& s = *_storage;
    for (std::size_t i = 0; i < s.commands.size(); ++i) {
        const Command& c = s.commands[i];
        switch (c.kind) {
            case Kind::Geometry: {
                const Storage::Shown& shown = s.shown[i];
                if (shown.first >= 0 && shown.count == 0) break;  // wholly hidden
                // SDL takes the blend mode from the texture when there is one and from the
                // renderer otherwise. It is set for each command because strips of one texture
                // differ in blending.
                if (c.native != nullptr) {
                    SDL_SetTextureBlendMode(c.native, c.blend);
                    SetScaleMode(renderer, c.native, c.scale);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, c.blend);
                }
                if (shown.first < 0) {
                    SDL_RenderGeometry(renderer, c.native, s.vertices.data() + c.first, c.count,
                                       s.indices.data() + c.firstIndex, c.indexCount);
                } else {
                    // The indices of quads counted from 0 fit any run of whole quads.
                    SDL_RenderGeometry(renderer, c.native, s.shownVertices.data() + shown.first, shown.count,
                                       s.shownIndices.data(), shown.count / 4 * 6);
                }
                break;
            }
            case Kind::Lines:
                // An earlier flat opaque command may have left blending off, which would ignore
                // the line's alpha.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderDrawLinesF(renderer, s.points.data() + c.first, c.count);
                break;
            case Kind::Clip:
                SDL_RenderSetClipRect(renderer, c.clipped ? &c.box : nullptr);
                break;
        }
    }
    // Clip box and blend mode persist in the renderer, so both are reset for whatever draws next.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

int DrawList::HiddenQuads() const {
    return _storage->hiddenQuads;
}

// Compares only what was collected, so having been replayed makes no difference. Sizes are checked
// before the bytes, as memcmp reads the same length from both.
bool DrawList::SameAs(const DrawList& other) const {
    const Storage& a = *_storage;
    const Storage& b = *other._storage;
    if (a.commands != b.commands || a.indices != b.indices || a.vertices.size() != b.vertices.size() ||
        a.points.size() != b.points.size()) {
        return false;
    }
    const auto sameBytes = [](const auto& x, const auto& y) {
        // The empty case is answered first because data() may then be null, which memcmp must not
        // be given.
        return x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0;
    };
    return sameBytes(a.vertices, b.vertices) && sameBytes(a.points, b.points);
}

// Counts commands as collected, before any hiding; a clip only sets state and is left out.
int DrawList::Calls() const {
    int calls = 0;
    for (const Command& c : _storage->commands) calls += c.kind == Kind::Clip ? 0 : 1;
    return calls;
}

int DrawList::BlendedCalls() const {
    int calls = 0;
    for (const Command& c : _storage->commands)
        calls += c.kind == Kind::Geometry && c.blend != SDL_BLENDMODE_NONE;
    return calls;
}

int DrawList::NearestCalls() const {
    int calls = 0;
    for (const Command& c : _storage->commands)
        calls += c.kind == Kind::Geometry && c.scale == SDL_ScaleModeNearest;
    return calls;
}

int DrawList::Triangles() const {
    int triangles = 0;
    // A whole quad has 6 indices and gives 2 triangles, and one cut into three strips gives 6.
    for (const Command& c : _storage->commands) triangles += c.kind == Kind::Geometry ? c.indexCount / 3 : 0;
    return triangles;
}

}  // namespace platform
