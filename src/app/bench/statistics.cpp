/*
 * Order statistics and an average over a list of samples. The two functions that reorder their
 * input take it by value, so the caller's vector keeps its order.
 */
#include "app/bench/statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rr::bench {

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    // Ranks count from 1: ten samples at 0.95 give ceil(9.5) = 10, so index 9. A fraction of 0
    // gives rank 0, which maps to the first sample.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(samples.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const std::size_t middle = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle), samples.end());
    const double upper = samples[middle];
    if (samples.size() % 2 == 1) return upper;
    // Everything before middle is now no larger than upper, so its maximum is the other middle
    // sample.
    const double lower = *std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle));
    return 0.5 * (lower + upper);
}

double Mean(const std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

}  // namespace rr::bench
