// Measurement code: the bare-window side of the comparisons, so it calls SDL directly.
#include "app/bench/bare_window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/bench/child_process.h"
#include "app/bench/memory_usage.h"
#include "app/bench/paced_frames.h"
#include "app/bench/process_start.h"
#include "platform/serial/json.h"

namespace rr::bench {

namespace {
// Set only in the child's environment; any non-empty value marks the process as the probe.
constexpr const char* kProbeVariable = "RR_BENCH_BARE_WINDOW";
constexpr const char* kProbeSetting = "RR_BENCH_BARE_WINDOW=1";  // the child's environment
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kCpuSeconds = 10.0;
constexpr double kQuickCpuSeconds = 0.5;

// Waits for the GPU as the game's headless frames do: a one-pixel read-back.
void Finish(SDL_Renderer* renderer) {
    // One ABGR8888 pixel is four bytes, which is also the row pitch passed below.
    std::uint8_t pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
}

SDL_Texture* FullScreenPicture(SDL_Renderer* renderer) {
    // Four bytes per pixel: 1280 * 720 * 4 = 3,686,400 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            // The cast wraps at 256, so x = 300 gives 44 and the ramp repeats five times across
            // the 1280 columns.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 128;
            p[3] = 255;
        }
    }
    // The pixels are uploaded once and the local buffer is then dropped, so drawing the quad later
    // costs no further upload. Null when the texture can't be created.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    return texture;
}
}  // namespace

bool IsBareWindowProbe() {
    const char* value = std::getenv(kProbeVariable);
    return value != nullptr && *value != '\0';
}

int RunBareWindowProbe(bool quick) {
    // The same driver the bench's game engines draw with.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) return 1;
    SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Finish(renderer);
    // Read after the read-back, so the frame has been drawn and not just queued, and before the
    // picture is built, so that work doesn't count towards the first frame.
    const double firstFrame = MillisecondsSinceProcessStart();

    SDL_Texture* picture = FullScreenPicture(renderer);
    // Each paced frame clears, draws the quad, presents and waits for the GPU. A quick run asks
    // for 0.5 seconds of this instead of 10.
    const std::optional<double> cores = CpuCoresWhilePaced(quick ? kQuickCpuSeconds : kCpuSeconds, [&] {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        Finish(renderer);
    });
    // Taken before the teardown and after the drawing, so the peak covers the texture and the
    // paced frames.
    const double peak = PeakResidentMegabytes().value_or(0.0);
    if (picture != nullptr) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The parent parses the captured output as one JSON document, so the probe must print nothing
    // else there. The key names must match those looked up in MeasureBareWindow.
    std::printf("{\"first_frame_ms\":%.3f,\"peak_rss_mb\":%.3f,\"cpu_cores\":%.4f}\n", firstFrame, peak,
                cores.value_or(0.0));
    return 0;
}

// Starts this program again in bench mode with the probe variable set. RunBench in the child sees
// the variable first and runs the probe; without it the child would carry out the whole bench and
// start a child of its own. A failed start, a non-zero exit code or output that isn't a JSON
// object gives none.
std::optional<BareWindowFigures> MeasureBareWindow(bool quick) {
    std::vector<std::string> arguments{"--bench", "--json"};
    if (quick) arguments.emplace_back("--bench-quick");
    const std::optional<ChildRun> run = RunSelf(arguments, {kProbeSetting});
    if (!run || run->exitCode != 0) return std::nullopt;
    const std::optional<platform::Json> json = platform::ParseJson(run->output, nullptr);
    if (!json || !json->is_object()) return std::nullopt;
    // A key that is missing or not a number leaves just that figure empty; the others are still
    // returned.
    auto number = [&](const char* key) -> std::optional<double> {
        const auto it = json->find(key);
        if (it == json->end() || !it->is_number()) return std::nullopt;
        return it->get<double>();
    };
    return BareWindowFigures{number("first_frame_ms"), number("peak_rss_mb"), number("cpu_cores")};
}

}  // namespace rr::bench
