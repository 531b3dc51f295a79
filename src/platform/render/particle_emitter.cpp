/*
 * Moves, ages, spawns and draws short-lived textured squares for one emitter. Each running frame
 * OnFrame first advances the live particles and drops the dead, and then Emit appends new ones
 * already aged to the frame's end, so a newborn is not moved twice. Directions come from
 * RandomDirection, which samples a cone in local axes and turns it by the rotation of the object
 * and its parents. Draw and ParticlePositions only read the list, adding the emitter's position in
 * Local space.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/render/world_renderer.h"

namespace platform {

namespace {
constexpr float kGravity = 9.81f;  // world units per second squared

using Matrix = float[3][3];

// The result must not share storage with either factor, since entries are written while the
// factors are still being read; WorldRotation therefore multiplies into a second matrix and copies
// back.
void Multiply(const Matrix& a, const Matrix& b, Matrix& out) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
    }
}

void Copy(const Matrix& from, Matrix& to) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) to[r][c] = from[r][c];
    }
}

// The local rotation and scale of one transform: scale first, then z, then x, then y.
void LocalMatrix(const Transform& transform, Matrix& out) {
    const Vector3& e = transform.LocalEulerAngles();
    const Vector3& s = transform.LocalScale();
    const float cx = std::cos(e.x * kDegreesToRadians), sx = std::sin(e.x * kDegreesToRadians);
    const float cy = std::cos(e.y * kDegreesToRadians), sy = std::sin(e.y * kDegreesToRadians);
    const float cz = std::cos(e.z * kDegreesToRadians), sz = std::sin(e.z * kDegreesToRadians);
    const Matrix rx = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    const Matrix ry = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    const Matrix rz = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    const Matrix scale = {{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}};
    Matrix yx;
    Matrix yxz;
    Multiply(ry, rx, yx);
    Multiply(yx, rz, yxz);
    Multiply(yxz, scale, out);
}

// Turns a local direction into the world and drops its depth; a unit vector in, length ≤ 1 out.
Vector2 ToPlane(const Matrix& m, const float (&d)[3]) {
    float w[3];
    for (int r = 0; r < 3; ++r) w[r] = m[r][0] * d[0] + m[r][1] * d[1] + m[r][2] * d[2];
    // Scale can stretch the vector, so it is normalised in three dimensions before z is dropped. A
    // turned direction of (0.6, 0, 0.8) becomes (0.6, 0), so that particle crosses the plane at
    // 0.6 of its speed. A zero scale leaves no direction and yields the zero vector.
    const float length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (length <= 1e-6f) return {};
    return {w[0] / length, w[1] / length};
}

// A direction about the axis: `along` is the cosine of its angle to the axis, and the rest lies
// in the two perpendicular local axes as (p, q).
void AxisDirection(EmissionAxis axis, float along, float p, float q, float (&d)[3]) {
    d[0] = along, d[1] = p, d[2] = q;
    switch (axis) {
        case EmissionAxis::Right:
            d[0] = along, d[1] = p, d[2] = q;
            break;
        case EmissionAxis::Up:
            d[0] = -p, d[1] = along, d[2] = q;
            break;
        case EmissionAxis::Forward:
            d[0] = p, d[1] = q, d[2] = along;
            break;
    }
}
}  // namespace

void ParticleEmitter::SetMaxParticles(int count) {
    _maxParticles = std::max(0, count);
    // Emit appends at the end, so lowering the cap removes the newest particles and keeps the
    // oldest.
    if (static_cast<int>(_particles.size()) > _maxParticles) _particles.resize(static_cast<std::size_t>(_maxParticles));
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
}

void ParticleEmitter::WorldRotation(Matrix& matrix) const {
    LocalMatrix(GetTransform(), matrix);
    for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        Matrix parent;
        Matrix combined;
        LocalMatrix(o->GetTransform(), parent);
        // The parent stands on the left, so its turn acts after the child's; walking up to the
        // root gives the full world rotation and scale.
        Multiply(parent, matrix, combined);
        Copy(combined, matrix);
    }
}

Vector2 ParticleEmitter::EmissionDirection() const {
    Matrix m;
    WorldRotation(m);
    float d[3];
    AxisDirection(_axis, 1.0f, 0.0f, 0.0f, d);
    return ToPlane(m, d);
}

Vector2 ParticleEmitter::RandomDirection() {
    // Uniform over the cone's solid angle: the cosine to the axis is uniform between cos(angle) and 1.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosMax = std::cos(std::clamp(_angle, 0.0f, 180.0f) * kDegreesToRadians);
    // At 60 degrees cosMax is 0.5, so a draw of 0.5 gives along = 0.75 and across = 0.66. Angle 0
    // leaves just the axis, and 180 covers the whole sphere.
    const float along = 1.0f - unit(_random) * (1.0f - cosMax);
    const float across = std::sqrt(std::max(0.0f, 1.0f - along * along));
    const float turn = unit(_random) * 2.0f * 3.14159265f;
    float d[3];
    AxisDirection(_axis, along, across * std::cos(turn), across * std::sin(turn), d);
    Matrix m;
    WorldRotation(m);
    return ToPlane(m, d);
}

void ParticleEmitter::OnEnable() {
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
    // Forgetting the old position keeps a re-enabled emitter from trailing particles from where it
    // was last active.
    _hasLastPosition = false;
    _emitDebt = 0.0f;
    WorldRenderer::Current().Add(*this);
}

void ParticleEmitter::OnDisable() {
    _particles.clear();
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->Remove(*this);
}

void ParticleEmitter::OnFrame() {
    const float dt = Time::DeltaTime();
    // A frame without time changes nothing, including the debt and the last position.
    if (dt <= 0.0f) return;
    const Vector2 position = GetTransform().Position().XY();
    const Vector2 pull{0.0f, -kGravity * _gravityModifier * dt};
    for (Particle& p : _particles) {
        // Velocity changes before position, so this frame's pull already counts in this frame's
        // move.
        p.velocity += pull;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // Survivors keep their order. Draw relies on this removal too: what remains has a lifetime
    // above its age, so its division is never by zero.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_emitting && _rateOverTime > 0.0f && _startLifetime > 0.0f) {
        Emit(dt, _hasLastPosition ? _lastPosition : position, position);
    } else {
        _emitDebt = 0.0f;
    }
    // Recorded even while not emitting, so a later Play starts its trail at the current place.
    _lastPosition = position;
    _hasLastPosition = true;
}

// Emits this frame's share, spread along the emitter's path over the frame and aged to match, so
// a fast emitter leaves an even trail instead of clumps.
void ParticleEmitter::Emit(float dt, Vector2 from, Vector2 to) {
    // At 10 particles per second and frames of 0.05 s the debt grows by 0.5, so every second frame
    // emits one.
    _emitDebt += _rateOverTime * dt;
    // After a blow-up (a body flung to infinity, a huge frame) the debt is not worth keeping.
    if (!std::isfinite(_emitDebt)) _emitDebt = 0.0f;
    const int count = std::min(TruncateToInt(std::floor(_emitDebt)), _maxParticles);
    // The whole part is dropped even when the cap cuts the count, so a full emitter does not store
    // up a burst for later.
    _emitDebt -= std::floor(_emitDebt);
    for (int k = 0; k < count; ++k) {
        if (static_cast<int>(_particles.size()) >= _maxParticles) break;
        // Two particles in a 0.02 s frame sit at 0.25 and 0.75 of the path, with ages 0.015 s and
        // 0.005 s.
        const float along = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        // The cap at half a lifetime keeps a long frame from creating particles that are already
        // dead.
        const float age = std::min(dt * (1.0f - along), _startLifetime * 0.5f);
        const Vector2 velocity = RandomDirection() * _startSpeed;
        const Vector2 origin = _space == SimulationSpace::World ? from + (to - from) * along : Vector2{};
        _particles.push_back(Particle{origin + velocity * age, velocity, age, _startLifetime});
    }
}

void ParticleEmitter::ParticlePositions(std::vector<Vector2>& positions) const {
    positions.clear();
    const Vector2 offset = _space == SimulationSpace::Local ? GetTransform().Position().XY() : Vector2{};
    for (const Particle& p : _particles) positions.push_back(p.position + offset);
}

void ParticleEmitter::Draw(DrawBatch& batch) {
    if (_particles.empty()) return;
    const Vector2 offset = _space == SimulationSpace::Local ? GetTransform().Position().XY() : Vector2{};
    batch.UseTexture(_sprite ? _sprite->texture.get() : nullptr);
    for (const Particle& p : _particles) {
        const float t = Clamp01(p.age / p.lifetime);
        // With the default size 0.3 and growth 1.5, the half width goes from 0.15 at birth towards
        // 0.225 at the end.
        const float half = 0.5f * _startSize * Lerp(1.0f, _sizeGrowth, t);
        const Vector2 c = p.position + offset;
        const TexturedVertex quad[4] = {{{c.x - half, c.y - half}, {0.0f, 1.0f}},
                                        {{c.x + half, c.y - half}, {1.0f, 1.0f}},
                                        {{c.x + half, c.y + half}, {1.0f, 0.0f}},
                                        {{c.x - half, c.y + half}, {0.0f, 0.0f}}};
        batch.AddQuad(quad, VertexColor::From(_startColor.WithAlpha(_startColor.a * (1.0f - t))));
    }
}

}  // namespace platform
