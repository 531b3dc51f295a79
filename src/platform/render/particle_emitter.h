#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/render/draw_batch.h"
#include "platform/render/world_drawable.h"

namespace platform {

struct Sprite;

/// Where live particles are kept.
enum class SimulationSpace {
    World,  ///< particles stay where they were emitted while the emitter moves on
    Local,  ///< particles move along with the emitter's position
};

/// The emitter's local axis that particles are shot along (before the object's rotation).
enum class EmissionAxis {
    Right,    ///< local +x: with no rotation particles fly to the right
    Up,       ///< local +y: with no rotation particles fly upwards
    Forward,  ///< local +z (out of the screen): for emitters aimed by their 3-D rotation alone
};

// Emits soft puffs (dust, exhaust smoke): RateOverTime particles per second while emitting, each
// shot from the emitter's position in a cone of Angle degrees about the emission axis, turned by
// the object's full rotation, then seen in the plane of play. The rotation includes the local 3-D
// euler angles (applied z, then x, then y), so turning the object 180 degrees about its local y
// mirrors the emission left to right, and the rotation (-30, -90, 0) aims the Forward axis back
// and 30 degrees up. Particles fall with GravityModifier times gravity, fade to transparent over
// their lifetime and grow to SizeGrowth times their start size. Simulated on scaled time: at time
// scale 0 they stand still. Switching the object off clears them. All particles of one emitter are
// drawn with one geometry call.
class ParticleEmitter final : public Component, public WorldDrawable {
public:
    /// Starts emitting (live particles keep going either way).
    void Play() { _emitting = true; }
    /// Stops emitting new particles; live ones finish their lives.
    void Stop() { _emitting = false; }
    /// Switches emission on or off, as Play and Stop do.
    void SetEmission(bool on) { _emitting = on; }
    /// True while new particles are emitted.
    bool IsEmitting() const { return _emitting; }
    /// Removes every live particle at once.
    void Clear() { _particles.clear(); }

    /// New particles per second while emitting; 0 or less emits none.
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float particlesPerSecond) { _rateOverTime = particlesPerSecond; }
    /// Speed of a new particle, world units per second.
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float worldUnitsPerSecond) { _startSpeed = worldUnitsPerSecond; }
    /// Colour (tint and opacity) of a new particle.
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    /// Width and height of a new particle, world units.
    float StartSize() const { return _startSize; }
    void SetStartSize(float worldUnits) { _startSize = worldUnits; }
    /// How long a particle lives, seconds.
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    /// Half-angle of the emission cone, degrees (0 shoots exactly along the axis).
    float Angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }
    /// The local axis particles are shot along; Right by default.
    EmissionAxis Axis() const { return _axis; }
    void SetAxis(EmissionAxis axis) { _axis = axis; }
    /// Multiple of gravity (9.81 world units per second squared, downwards) on the particles; 0 by default.
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float factor) { _gravityModifier = factor; }
    /// Size at the end of a particle's life as a multiple of its start size; 1 keeps it.
    float SizeGrowth() const { return _sizeGrowth; }
    void SetSizeGrowth(float factor) { _sizeGrowth = factor; }
    /// Where live particles are kept; World by default.
    SimulationSpace Space() const { return _space; }
    void SetSpace(SimulationSpace space) { _space = space; }
    /// Most particles alive at once; emission pauses at the cap.
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);
    /// The picture of one particle ("Sprites/Particles/puff"); plain squares without one.
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    /// Lower orders draw first (further back); equal orders draw in registration order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Particles alive now.
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// The unit direction (in the plane of play) the emission axis points to now; its length is
    /// below 1 when the axis leans out of the plane.
    Vector2 EmissionDirection() const;
    /// Positions of the live particles, world units (in emission order, oldest first until one dies).
    void ParticlePositions(std::vector<Vector2>& positions) const;
    /// Makes the emitter's random cone directions repeatable.
    void Seed(std::uint32_t seed) { _random.seed(seed); }

    int DrawOrder() const override { return _sortingOrder; }
    void Draw(DrawBatch& batch) override;

private:
    struct Particle {
        Vector2 position;  // world units (offset from the emitter in Local space)
        Vector2 velocity;  // world units per second
        float age;         // seconds
        float lifetime;    // seconds
    };
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Emit(float dt, Vector2 from, Vector2 to);
    Vector2 RandomDirection();
    void WorldRotation(float (&matrix)[3][3]) const;

    bool _emitting = true;
    float _rateOverTime = 10.0f;
    float _startSpeed = 1.0f;
    Color _startColor = Color::White();
    float _startSize = 0.3f;
    float _startLifetime = 1.0f;
    float _angle = 25.0f;
    EmissionAxis _axis = EmissionAxis::Right;
    float _gravityModifier = 0.0f;
    float _sizeGrowth = 1.5f;
    SimulationSpace _space = SimulationSpace::World;
    int _maxParticles = 200;
    std::shared_ptr<Sprite> _sprite;
    int _sortingOrder = 0;

    std::vector<Particle> _particles;
    float _emitDebt = 0.0f;  // particles owed by fractions of earlier frames
    Vector2 _lastPosition;
    bool _hasLastPosition = false;
    std::minstd_rand _random{12345u};
};

}  // namespace platform
