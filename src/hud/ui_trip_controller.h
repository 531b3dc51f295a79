#pragma once

#include <memory>

#include "platform/objects/component.h"

namespace platform {
class AudioClip;
}
namespace platform::ui {
class RectTransform;
}

namespace rr {

class CarController;
struct LevelInfo;

// The parts of the trip strip, set with the scene. The pointer and the markers are anchored at the
// strip's left end (the gold marker may sit anywhere: it stays where the scene put it).
struct UITripControllerDef {
    float CupAnimationTime = 0.25f;                        ///< seconds of a marker's shrink
    std::shared_ptr<platform::AudioClip> CupReachedSound;  ///< played when a cup is reached
    platform::ui::RectTransform* Pointer = nullptr;        ///< the travelling pointer
    platform::ui::RectTransform* BronzePoint = nullptr;    ///< bronze-cup marker
    platform::ui::RectTransform* SilverPoint = nullptr;    ///< silver-cup marker
    platform::ui::RectTransform* GoldPoint = nullptr;      ///< gold-cup marker, at the strip's right end
};

// The trip strip: a pointer that travels from the strip's left end to its right end as the car
// nears the gold-cup distance, and a marker for each cup not yet won on this level. A reached cup's
// marker shrinks away with a sound. Lives on the strip's own node, whose width is the strip's length.
class UITripController final : public platform::Component {
public:
    explicit UITripController(UITripControllerDef def = {});

    /// Follows the car's distance and lays the markers out for this level (once, when the car exists).
    void SetSettings(CarController& car, const LevelInfo& levelInfo);
    /// Moves the pointer to this distance (metres), capped at the strip's end.
    void ValueChanged(int distance);
    void BronzeCupReached();
    void SilverCupReached();
    void GoldCupReached();

    /// Shows the ghost's marker at this distance (metres, capped at the strip's end): a faded copy
    /// of the pointer, made at the first call.
    void ShowGhostAt(int distance);
    /// The ghost's marker, or nullptr before the first ShowGhostAt.
    platform::ui::RectTransform* GhostMarker() const { return _ghostMarker; }

    /// Last distance shown, metres, at most MaxDistance.
    int CurrentDistance() const { return _currentDistance; }
    /// The level's gold-cup distance, metres.
    int MaxDistance() const { return _maxDistance; }
    /// The strip's width, canvas units.
    float Width() const { return _width; }

private:
    void PlaceMarker(platform::ui::RectTransform* marker, bool reached, int distance) const;
    void CupReached(platform::ui::RectTransform* marker);

    float _cupAnimationTime;
    std::shared_ptr<platform::AudioClip> _cupReachedSound;
    platform::ui::RectTransform* _pointer;
    platform::ui::RectTransform* _bronzePoint;
    platform::ui::RectTransform* _silverPoint;
    platform::ui::RectTransform* _goldPoint;
    platform::ui::RectTransform* _ghostMarker = nullptr;
    int _currentDistance = 0;
    int _maxDistance = 0;
    float _width = 0.0f;
    const LevelInfo* _levelInfo = nullptr;
};

}  // namespace rr
