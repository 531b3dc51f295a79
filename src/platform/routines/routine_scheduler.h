#pragma once

#include <cstdint>
#include <vector>

#include "platform/routines/routine.h"

namespace platform {

class Component;

// Runs the routines of all components: resumes each when its wait is over, in start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Starts a routine owned by owner (nullptr: owned by the engine) and runs it up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    /// Starts a routine that a parent awaits; returns 0 when it finished at once.
    std::uint64_t StartChild(std::uint64_t parentId, Routine routine);
    /// Stops a routine and the children it awaits.
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    void StopAll();
    /// True while the routine has not finished or been stopped.
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;
    /// Entries held, ended ones not yet reclaimed included.
    std::size_t EntryCount() const { return _entries.size(); }

    /// Frame pass: resumes routines whose wait (other than end-of-frame) is over.
    void ResumeFramePass();
    /// End-of-frame pass: resumes routines waiting for the end of the frame.
    void ResumeEndOfFramePass();

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        std::uint64_t parent = 0;
        bool alive = true;
    };

    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    bool WaitIsOver(const Entry& entry, bool endOfFrame) const;
    void Resume(std::uint64_t id);
    void Kill(std::uint64_t id);
    void Compact();

    std::vector<Entry> _entries;        // in id order
    std::vector<Routine::Handle> _doomed;  // frames of ended routines, destroyed by Compact
    std::uint64_t _lastId = 0;
    int _passDepth = 0;
};

}  // namespace platform
