#pragma once

namespace rr::bench {

class BenchReport;

/// How long each measurement runs.
struct BenchPlan {
    bool quick = false;  ///< a smoke run: every measurement cut short, figures not meaningful
};

/// first_frame_ms, menu_ready_ms, menu_after_splash_ms, garage_open_ms, level_open_ms and level_load_ms: the game booted as the
/// application does, on the real clock, to the first menu, the garage and a level driven to its end.
/// Must run first in the process.
void MeasureStartUp(const BenchPlan& plan, BenchReport& report);
/// physics_overhead_ratio.
void MeasurePhysicsOverhead(const BenchPlan& plan, BenchReport& report);
/// sim_speed_x_realtime (a whole run in a process of its own).
void MeasureSimulationSpeed(const BenchPlan& plan, BenchReport& report);
/// frame_ms_1080p and frame_ratio_vs_reference.
void MeasureFullHdFrames(const BenchPlan& plan, BenchReport& report);
/// frame_ms_720p, frame_p99_over_median and allocations_per_frame.
void MeasureHdFrames(const BenchPlan& plan, BenchReport& report);
/// cpu_cores_menu and cpu_cores_level.
void MeasureCpuLoad(const BenchPlan& plan, BenchReport& report);
/// rss_growth_mb_10_runs.
void MeasureRepeatedRuns(const BenchPlan& plan, BenchReport& report);
/// scene_change_ms and scene_change_ms_after_50: the scene work of one menu → garage → level →
/// menu cycle, the first and the 50th in one session.
void MeasureSceneChanges(const BenchPlan& plan, BenchReport& report);
/// motion_judder and motion_judder_144hz: largest over smallest per-frame camera move while driving.
void MeasureMotionJudder(const BenchPlan& plan, BenchReport& report);

}  // namespace rr::bench
