/*
 * Turns a theme's JSON into scenery bands and works out which theme a level uses. Load fetches the
 * JSON and hands it to FromJson, which checks the layers one by one through ReadLayer; an error
 * text travels back up and is logged in Load.
 */
#include "session/scenery_theme.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "session/level_definition.h"

namespace rr {

namespace {

// The error names the layer by its position, for example "Layers[2]: member 'Height' must be
// positive".
bool ReadLayer(const platform::Json& json, std::size_t index, SceneryLayerDefinition& layer,
               std::string* error) {
    const std::string where = "Layers[" + std::to_string(index) + "]";
    std::string detail;
    if (!json.is_object()) {
        if (error != nullptr) *error = where + " must be an object";
        return false;
    }
    // Reading stops at the first member that fails, so detail describes that one.
    const bool read = platform::ReadRequiredMember(json, "Sprite", layer.Sprite, &detail) &&
                      platform::ReadMember(json, "Fraction", layer.Fraction, &detail) &&
                      platform::ReadMember(json, "Height", layer.Height, &detail) &&
                      platform::ReadMember(json, "OffsetY", layer.OffsetY, &detail);
    // Both ends are allowed: 0 and 1 pass, 1.2 is refused. The range checks run only after a full
    // read, so they cannot replace a reader's message.
    if (read && (layer.Fraction < 0.0f || layer.Fraction > 1.0f)) detail = "member 'Fraction' must be 0 to 1";
    if (read && layer.Height <= 0.0f) detail = "member 'Height' must be positive";
    // An empty detail is what counts as success, so any new check has to write a text there to
    // reject the layer.
    if (!detail.empty() && error != nullptr) *error = where + ": " + detail;
    return detail.empty();
}

}  // namespace

// An empty "Layers" array is valid and gives a theme without bands.
std::optional<SceneryTheme> SceneryTheme::FromJson(const platform::Json& json, std::string* error) {
    const platform::Json* layers = json.is_object() ? platform::FindMember(json, "Layers") : nullptr;
    if (layers == nullptr || !layers->is_array()) {
        if (error != nullptr) *error = "a scenery theme needs the array 'Layers'";
        return std::nullopt;
    }
    SceneryTheme theme;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        SceneryLayerDefinition layer;
        // One bad layer rejects the whole theme, so a level never shows part of its bands.
        if (!ReadLayer((*layers)[i], i, layer, error)) return std::nullopt;
        theme.Layers.push_back(std::move(layer));
    }
    return theme;
}

std::optional<SceneryTheme> SceneryTheme::Load(const std::string& name) {
    const std::string path = "Settings/Scenery/" + name;
    const std::shared_ptr<const platform::Json> json =
        platform::Engine::Current().GetResources().LoadJson(path);
    if (json == nullptr) return std::nullopt;  // the resources logged why
    std::string error;
    std::optional<SceneryTheme> theme = FromJson(*json, &error);
    if (!theme) platform::Log::Error("Scenery theme " + path + ".json: " + error);
    return theme;
}

std::string SceneryThemeName(const LevelDefinition& level) {
    if (!level.Scenery.empty()) return level.Scenery;
    const std::size_t slash = level.Background.find_last_of('/');
    // A path without a slash is used whole, and one ending in a slash gives an empty name, for
    // which the world builder adds no scenery.
    return slash == std::string::npos ? level.Background : level.Background.substr(slash + 1);
}

}  // namespace rr
