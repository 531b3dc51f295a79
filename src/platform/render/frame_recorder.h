#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/event.h"

namespace platform {

class GraphicsDevice;

// Saves every frame the device presents between two instants as numbered PNG files
// ("frame_00042_3.517s.png": the frame's number and its time), so start-up, scene changes and
// fades can be looked at frame by frame. Frames are read back on the loop thread and written by a
// writer thread, so the loop keeps its own pace; the loop waits only when more than
// kMaxQueuedBytes of frames are still unwritten.
class FrameRecorder {
public:
    /// Seconds since the recorder was made, on the monotonic clock (the default), or any other.
    using Clock = std::function<double()>;

    /// Frames whose time lies in [fromSeconds, toSeconds] go to `directory` (made when missing).
    /// `onDone` runs once, on the loop thread, at the first frame after toSeconds.
    FrameRecorder(GraphicsDevice& device, std::filesystem::path directory, double fromSeconds,
                  double toSeconds, std::function<void()> onDone = {}, Clock clock = {});
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;
    /// Writes every frame still queued before returning.
    ~FrameRecorder();

    /// Frames captured so far (written or queued).
    int FramesCaptured() const { return _captured; }
    /// The file name of a frame, as the recorder writes it.
    static std::string FrameFileName(int number, double seconds);

    static constexpr std::size_t kMaxQueuedBytes = 512u * 1024u * 1024u;

private:
    struct Frame {
        int number = 0;
        double seconds = 0.0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;  // RGBA, rows top first
    };

    void OnFrameDrawn();
    void WriteFrames();

    GraphicsDevice& _device;
    std::filesystem::path _directory;
    double _from;
    double _to;
    std::function<void()> _onDone;
    Clock _clock;
    SubscriptionId _subscription = 0;
    int _captured = 0;
    bool _done = false;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Frame> _queue;
    std::size_t _queuedBytes = 0;
    bool _stopping = false;
    std::thread _writer;  // last: starts once everything above exists
};

}  // namespace platform
