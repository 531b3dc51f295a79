/*
 * Reads a level's JSON into a LevelDefinition and refuses it at the first problem found. Load
 * fetches the parsed file and hands it to FromJson, which reads the scalar members, checks their
 * ranges, reads the three lists and finally checks the order of the chunks. The small readers
 * share one convention: they return false on failure and put a message in error, which may be
 * null, so a caller can just pass the false upward. A partly filled record never leaves FromJson,
 * because failure returns null and drops it.
 */
#include "session/level_definition.h"

#include <cctype>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"

namespace rr {

namespace {
constexpr float kMaxGroundFriction = 2.0f;

using platform::Json;

// Returns false every time so that a reader can report and leave in one statement.
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Accepts six or eight hex digits after the '#', the longer form having room for alpha. The cast
// matters: isxdigit is undefined for negative char values, which non-ASCII text can produce.
bool IsHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (const char c : text.substr(1)) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

bool ReadColor(const Json& json, std::string_view name, platform::Color& out, std::string* error) {
    std::string text;
    // An absent colour is no error and leaves out as it was.
    if (platform::FindMember(json, name) == nullptr) return true;
    if (!platform::ReadMember(json, name, text, error)) return false;
    if (!IsHexColor(text))
        return Fail(
            error, "member '" + std::string(name) + "' must be a colour \"#rrggbb\", found \"" + text + "\"");
    out = platform::Color::FromHex(text);
    return true;
}

// A point written as [x, y].
bool ReadPoint(const Json& json, const std::string& where, platform::Vector2& out, std::string* error) {
    // The size is tested before the elements are indexed, and a third coordinate is refused rather
    // than ignored.
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
        return Fail(error, where + " must be a point [x, y]");
    }
    out = {json[0].get<float>(), json[1].get<float>()};
    return true;
}

bool ReadRequiredPoint(const Json& json, std::string_view name, platform::Vector2& out, std::string* error) {
    const Json* member = platform::FindMember(json, name);
    if (member == nullptr) return Fail(error, "member '" + std::string(name) + "' is missing");
    return ReadPoint(*member, "member '" + std::string(name) + "'", out, error);
}

// The array member `name` (an absent optional one reads as empty).
const Json* ArrayMember(const Json& json, std::string_view name, bool required, std::string* error,
                        bool& ok) {
    // A null result has two meanings, and ok tells them apart: true for an absent optional member,
    // false once an error has been reported.
    ok = true;
    const Json* member = platform::FindMember(json, name);
    if (member == nullptr) {
        if (required) ok = Fail(error, "member '" + std::string(name) + "' is missing");
        return nullptr;
    }
    if (!member->is_array()) {
        ok = Fail(error, "member '" + std::string(name) + "' must be an array");
        return nullptr;
    }
    return member;
}

bool ReadChunk(const Json& json, const std::string& where, LevelChunkDefinition& chunk, std::string* error) {
    // The member readers write here first, so the message can be prefixed with the entry's place,
    // as in "Chunks[3]: ...".
    std::string detail;
    if (!json.is_object()) return Fail(error, where + " must be an object");
    if (!platform::ReadRequiredMember(json, "X", chunk.X, &detail)) return Fail(error, where + ": " + detail);
    const Json* points = platform::FindMember(json, "Points");
    if (points == nullptr || !points->is_array() || points->size() < 2) {
        return Fail(error, where + ": member 'Points' must be an array of at least two points");
    }
    for (std::size_t i = 0; i < points->size(); ++i) {
        platform::Vector2 p;
        if (!ReadPoint((*points)[i], where + ".Points[" + std::to_string(i) + "]", p, error)) return false;
        // Equal x is refused as well, so the ground line has no vertical steps or overhangs within
        // a chunk: after x = 10 the next point needs more than 10. The first point has nothing to
        // compare with.
        if (!chunk.Points.empty() && p.x <= chunk.Points.back().x) {
            return Fail(error, where + ".Points[" + std::to_string(i) + "]: x must increase along the chunk");
        }
        chunk.Points.push_back(p);
    }
    return true;
}

bool ReadCoin(const Json& json, const std::string& where, LevelCoinDefinition& coin, std::string* error) {
    std::string detail;
    if (!platform::ReadRequiredMember(json, "X", coin.X, &detail) ||
        !platform::ReadRequiredMember(json, "Y", coin.Y, &detail) ||
        !platform::ReadRequiredMember(json, "Value", coin.Value, &detail)) {
        // An entry that is not an object gets that plain message instead of the member reader's
        // detail.
        return Fail(error, where + ": " + (json.is_object() ? detail : "must be an object"));
    }
    // Zero is refused too, so a coin is worth at least 1.
    if (coin.Value <= 0) return Fail(error, where + ": member 'Value' must be positive");
    return true;
}

bool ReadFuel(const Json& json, const std::string& where, LevelFuelDefinition& fuel, std::string* error) {
    std::string detail;
    if (!platform::ReadRequiredMember(json, "X", fuel.X, &detail) ||
        !platform::ReadRequiredMember(json, "Y", fuel.Y, &detail)) {
        return Fail(error, where + ": " + (json.is_object() ? detail : "must be an object"));
    }
    return true;
}

bool ReadScalars(const Json& json, LevelDefinition& level, std::string* error) {
    // The && chain stops at the first failing member, so error describes that one and later
    // members stay unread. Ranges are checked afterwards in FromJson.
    return platform::ReadRequiredMember(json, "Id", level.Id, error) &&
           platform::ReadRequiredMember(json, "SceneName", level.SceneName, error) &&
           platform::ReadMember(json, "ChunkWidth", level.ChunkWidth, error) &&
           platform::ReadMember(json, "Gravity", level.Gravity, error) &&
           platform::ReadMember(json, "GroundFriction", level.GroundFriction, error) &&
           ReadColor(json, "SkyColor", level.SkyColor, error) &&
           ReadColor(json, "GroundColor", level.GroundColor, error) &&
           ReadColor(json, "EdgeColor", level.EdgeColor, error) &&
           ReadColor(json, "DustColor", level.DustColor, error) &&
           platform::ReadMember(json, "Background", level.Background, error) &&
           platform::ReadMember(json, "BackgroundSide", level.BackgroundSide, error) &&
           platform::ReadMember(json, "Scenery", level.Scenery, error) &&
           platform::ReadMember(json, "GroundFill", level.GroundFill, error) &&
           platform::ReadMember(json, "GroundEdge", level.GroundEdge, error) &&
           platform::ReadMember(json, "EdgeHeight", level.EdgeHeight, error) &&
           platform::ReadMember(json, "BottomY", level.BottomY, error) &&
           ReadRequiredPoint(json, "Start", level.Start, error) &&
           ReadRequiredPoint(json, "Finish", level.Finish, error);
}

// Runs read on each element and appends the results in file order. The path given to it is built
// from the member name and index, such as "Coins[2]". On a bad element the earlier ones stay in
// out, so the caller has to discard the record when this returns false.
template <class Item, class Reader>
bool ReadList(const Json& json, std::string_view name, bool required, std::vector<Item>& out, Reader read,
              std::string* error) {
    bool ok = true;
    const Json* array = ArrayMember(json, name, required, error, ok);
    // An absent optional list succeeds with nothing appended.
    if (array == nullptr) return ok;
    for (std::size_t i = 0; i < array->size(); ++i) {
        Item item;
        if (!read((*array)[i], std::string(name) + "[" + std::to_string(i) + "]", item, error)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace

std::unique_ptr<LevelDefinition> LevelDefinition::FromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        Fail(error, "a level file must hold an object");
        return nullptr;
    }
    auto level = std::make_unique<LevelDefinition>();
    if (!ReadScalars(json, *level, error)) return nullptr;
    if (level->ChunkWidth <= 0.0f) {
        Fail(error, "member 'ChunkWidth' must be positive");
        return nullptr;
    }
    // Negating the comparison refuses zero and also NaN, for which every ordering test is false.
    if (!(level->Gravity < 0.0f)) {
        Fail(error, "member 'Gravity' must be negative (down)");
        return nullptr;
    }
    // The upper bound is inclusive: 2 passes, 0 does not.
    if (!(level->GroundFriction > 0.0f && level->GroundFriction <= kMaxGroundFriction)) {
        Fail(error, "member 'GroundFriction' must be above 0 and at most 2");
        return nullptr;
    }
    if (!ReadList(json, "Chunks", true, level->Chunks, ReadChunk, error) ||
        !ReadList(json, "Coins", false, level->Coins, ReadCoin, error) ||
        !ReadList(json, "Fuel", false, level->Fuel, ReadFuel, error)) {
        return nullptr;
    }
    // Compares each chunk with the one before it, so two chunks at the same X are refused. This
    // needs the complete list and therefore comes after ReadList; a list of one passes.
    for (std::size_t i = 1; i < level->Chunks.size(); ++i) {
        if (level->Chunks[i].X <= level->Chunks[i - 1].X) {
            Fail(error, "Chunks[" + std::to_string(i) + "]: X must increase along the level");
            return nullptr;
        }
    }
    return level;
}

std::unique_ptr<LevelDefinition> LevelDefinition::Load(std::string_view sceneName) {
    const std::string path = "Levels/" + std::string(sceneName);
    // Holding the shared pointer keeps the document alive while FromJson reads from it. The level
    // owns its own strings and lists, so it can outlive the document.
    const std::shared_ptr<const Json> json = platform::Engine::Current().GetResources().LoadJson(path);
    if (json == nullptr) return nullptr;  // the resources logged why
    std::string error;
    std::unique_ptr<LevelDefinition> level = FromJson(*json, &error);
    if (level == nullptr) platform::Log::Error("Level file " + path + ".json: " + error);
    return level;
}

}  // namespace rr
