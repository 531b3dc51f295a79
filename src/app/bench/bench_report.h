#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rr::bench {

// One figure of the performance report.
struct BenchFigure {
    std::string key;               ///< the JSON key
    std::string what;              ///< one line for the table
    std::optional<double> value;   ///< none when it could not be measured
    std::optional<double> atMost;  ///< the goal when lower is better
    std::optional<double> atLeast; ///< the goal when higher is better
};

// Every figure of `ridgerunner --bench`, in report order, plus notes for the table.
class BenchReport {
public:
    BenchReport();

    /// Sets the value of a known key (unknown keys are ignored).
    void Set(const std::string& key, std::optional<double> value);
    std::optional<double> Get(const std::string& key) const;
    const std::vector<BenchFigure>& Figures() const { return _figures; }

    /// A line printed under the table (and to stderr with --json).
    void AddNote(std::string note) { _notes.push_back(std::move(note)); }
    const std::vector<std::string>& Notes() const { return _notes; }

    /// One JSON object with exactly the report's keys; an unmeasured figure is null.
    std::string ToJson() const;
    /// A table: figure, value, goal, whether it is met; then the notes.
    std::string ToTable() const;

private:
    std::vector<BenchFigure> _figures;
    std::vector<std::string> _notes;
};

/// True when the figure has a goal and meets it; false when it misses it; none without a goal or value.
std::optional<bool> MeetsGoal(const BenchFigure& figure);

}  // namespace rr::bench
