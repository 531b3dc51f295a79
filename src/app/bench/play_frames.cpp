/*
 * Picks the frames of play out of the recorded samples and measures how far into its run each
 * came, so that early frames can be dropped by game time.
 */
#include "app/bench/play_frames.h"

namespace rr::bench {

std::vector<PlayFrame> PlayFrames(const std::vector<FrameSample>& samples) {
    std::vector<PlayFrame> frames;
    bool wasPlaying = false;
    double runStart = 0.0;
    for (const FrameSample& sample : samples) {
        if (sample.playing && !wasPlaying) runStart = sample.gameSeconds;
        wasPlaying = sample.playing;
        // Points into the caller's vector, which must outlive the result unchanged.
        if (sample.playing) frames.push_back({&sample, sample.gameSeconds - runStart});
    }
    return frames;
}

std::vector<double> SteadyMilliseconds(const std::vector<PlayFrame>& frames, double warmUp) {
    std::vector<double> milliseconds;
    for (const PlayFrame& frame : frames) {
        if (frame.sincePlayStart >= warmUp) milliseconds.push_back(frame.sample->milliseconds);
    }
    return milliseconds;
}

}  // namespace rr::bench
