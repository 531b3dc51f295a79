/*
 * Samples the car's body and wheels at even times during play and stores the run if it went
 * farther than the saved ghost. OnPhysicsStep attaches once the session has its car, then
 * interpolates samples between physics poses; OnLateFrame sees the finished state and calls Finish
 * once. Paused steps add neither time nor samples.
 */
#include "session/ghost_recorder.h"

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/car_info.h"
#include "progression/level_info.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "session/ghost_file.h"
#include "vehicle/car_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {

bool GhostRecorder::Attach() {
    if (_body != nullptr) return true;
    _session = platform::Engine::Current().FindObjectOfType<GameplayController>();
    CarController* car = _session != nullptr ? _session->Car() : nullptr;
    const CarInfo* carInfo = GameplayContext::Instance().SelectedCar();
    // Nothing is stored until all of these exist, so a failed attempt is simply repeated on the
    // next step. A set _body marks the recorder as attached.
    if (car == nullptr || car->Body() == nullptr || _session->Level() == nullptr || carInfo == nullptr) return false;
    _body = car->Body();
    if (const WheelUpgradeController* wheels = car->CurrentWheels()) _wheels = wheels->GetWheels();
    // Empty wheel slots go before counting, so WheelCount matches the angles that Pose collects.
    std::erase(_wheels, nullptr);
    _run.LevelId = _session->Level()->Id;
    _run.CarId = carInfo->Id;
    _run.WheelCount = static_cast<int>(_wheels.size());
    _previous = Pose();
    return true;
}

GhostPose GhostRecorder::Pose() const {
    GhostPose pose{_body->Position(), _body->Rotation(), {}};
    for (const platform::Rigidbody2D* wheel : _wheels) pose.WheelAngles.push_back(wheel->Rotation());
    return pose;
}

void GhostRecorder::OnPhysicsStep() {
    if (_finished || GameplayController::State != GameplayState::Play || !Attach()) return;
    // Each sample lies between the pose one step ago and now: interpolate to its exact time.
    const GhostPose now = Pose();
    const double step = platform::Time::PhysicsStep();
    const double before = _elapsed;
    _elapsed += step;
    for (;;) {
        // Computed from the sample count rather than summed up, so rounding errors do not build
        // up.
        const double sampleTime = static_cast<double>(_run.Samples.size()) * GhostRun::kSampleInterval;
        // The small tolerance accepts a sample whose time the summed steps miss by rounding; the
        // clamp then holds t at 1.
        if (sampleTime > _elapsed + 1e-9 || _run.Samples.size() >= GhostFile::kMaxSamples) break;
        // With samples 0.05 s apart and steps of 0.02 s, the second sample falls between 0.04 and
        // 0.06, so t is 0.5.
        const auto t = static_cast<float>(std::clamp((sampleTime - before) / step, 0.0, 1.0));
        GhostPose sample;
        const auto mix = [t](float a, float b) { return a + (b - a) * t; };
        sample.Position = {mix(_previous.Position.x, now.Position.x), mix(_previous.Position.y, now.Position.y)};
        sample.Angle = mix(_previous.Angle, now.Angle);
        for (std::size_t i = 0; i < now.WheelAngles.size(); ++i) {
            sample.WheelAngles.push_back(mix(_previous.WheelAngles[i], now.WheelAngles[i]));
        }
        _run.Samples.push_back(std::move(sample));
    }
    _previous = now;
}

void GhostRecorder::OnLateFrame() {
    if (!_finished && GameplayController::State == GameplayState::Finised && _body != nullptr) Finish();
}

void GhostRecorder::Finish() {
    // Set before the early returns, so a run too short to store is not tried again each frame.
    _finished = true;
    const CarController* car = _session != nullptr ? _session->Car() : nullptr;
    if (car == nullptr || _run.Samples.size() < 2) return;
    _run.Distance = car->Distance();
    const std::filesystem::path& data = platform::Engine::Current().DataDirectory();
    const std::optional<GhostRun> stored = GhostFile::Load(data, _run.LevelId, _run.CarId);
    // An equal distance keeps the older ghost. A damaged file loads as none and is therefore
    // replaced.
    if (stored && stored->Distance >= _run.Distance) return;  // not a better run
    _bytes = GhostFile::Save(data, _run);
}

}  // namespace rr
