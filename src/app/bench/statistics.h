#pragma once

#include <vector>

namespace rr::bench {

/// The value below which this fraction (0 to 1) of the samples lie (nearest rank); 0 for none.
double Percentile(std::vector<double> samples, double fraction);
/// The middle sample (mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> samples);
/// The arithmetic mean; 0 for none.
double Mean(const std::vector<double>& samples);

}  // namespace rr::bench
