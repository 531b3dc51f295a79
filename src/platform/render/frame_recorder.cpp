/*
 * Saves the frames drawn within a time window as numbered PNG files. OnFrameDrawn reads the pixels
 * back and queues them, and a writer thread encodes them. _mutex guards the queue, its byte count
 * and the stop flag, while _changed wakes whichever side is waiting.
 */
#include "platform/render/frame_recorder.h"

#include <chrono>
#include <cstdio>

#include "platform/log/log.h"
#include "platform/render/graphics_device.h"
#include "platform/render/png_file.h"

namespace platform {

namespace {
FrameRecorder::Clock SteadyClockFromNow() {
    const auto start = std::chrono::steady_clock::now();
    return
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}
}  // namespace

FrameRecorder::FrameRecorder(GraphicsDevice& device, std::filesystem::path directory, double fromSeconds,
                             double toSeconds, std::function<void()> onDone, Clock clock)
    : _device(device),
      _directory(std::move(directory)),
      _from(fromSeconds),
      _to(toSeconds),
      _onDone(std::move(onDone)),
      _clock(clock ? std::move(clock) : SteadyClockFromNow()),
      _writer([this] { WriteFrames(); }) {
    std::error_code ec;
    std::filesystem::create_directories(_directory, ec);
    if (ec) Log::Error("The frame folder " + _directory.string() + " could not be made: " + ec.message());
    _subscription = _device.OnFrameDrawn.Subscribe([this] { OnFrameDrawn(); });
}

FrameRecorder::~FrameRecorder() {
    // Unsubscribing first means no new frame arrives while the writer empties the queue; join then
    // waits until the last file is written.
    _device.OnFrameDrawn.Unsubscribe(_subscription);
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _writer.join();
}

std::string FrameRecorder::FrameFileName(int number, double seconds) {
    char name[64];
    // Frame 12 at 1.5 seconds becomes frame_00012_1.500s.png.
    std::snprintf(name, sizeof name, "frame_%05d_%.3fs.png", number, seconds);
    return name;
}

void FrameRecorder::OnFrameDrawn() {
    if (_done) return;
    const double now = _clock();
    // The first frame past the end closes the recording, and _done keeps _onDone from running
    // twice.
    if (now > _to) {
        _done = true;
        Log::Message("Frame recording ended: " + std::to_string(_captured) + " frames in " +
                     _directory.string());
        if (_onDone) _onDone();
        return;
    }
    if (now < _from) return;
    Frame frame{++_captured, now, _device.Width(), _device.Height(), _device.ReadDrawnFrame()};
    if (frame.pixels.empty()) return;
    std::unique_lock lock(_mutex);
    // Drawing waits here while the writer is behind. The test comes before the frame is added, so
    // the total can pass the limit by one frame.
    _changed.wait(lock, [this] { return _queuedBytes < kMaxQueuedBytes; });
    _queuedBytes += frame.pixels.size();
    _queue.push_back(std::move(frame));
    lock.unlock();
    _changed.notify_all();
}

void FrameRecorder::WriteFrames() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and everything is written
        Frame frame = std::move(_queue.front());
        _queue.pop_front();
        // Encoding runs unlocked so drawing can go on queueing meanwhile.
        lock.unlock();
        WritePng(_directory / FrameFileName(frame.number, frame.seconds), frame.pixels.data(), frame.width,
                 frame.height);
        lock.lock();
        // Bytes are released only after writing, so the frame in hand still counts towards the
        // limit.
        _queuedBytes -= frame.pixels.size();
        _changed.notify_all();
    }
}

}  // namespace platform
