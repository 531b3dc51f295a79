/*
 * Owns the coroutine frames of started routines and drives them from two passes, one per frame and
 * one at its end. Resume runs a routine to its next wait; when it ends, Resume marks it dead
 * through Kill and wakes the parent that awaits it. Dead entries stay in the list until Compact
 * removes them and destroys their frames. Compact does nothing while _passDepth is above zero,
 * because a routine may then be running or a pass may be walking the list by index.
 */
#include "platform/routines/routine_scheduler.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/loop/time.h"

namespace platform {

// Entries hold bare coroutine handles, which do not free their frames when the vector goes, so the
// frames must be destroyed through StopAll.
RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    const std::uint64_t id = ++_lastId;
    Routine::Handle handle = routine.Release();
    // Set before the first resume: a co_await on a child passes this id as the parent's.
    handle.promise().id = id;
    _entries.push_back(Entry{id, owner, handle, 0, true});
    // A routine that ends in this first run leaves a dead entry until the next Compact, and
    // IsRunning is already false for the returned handle.
    Resume(id);
    return RoutineHandle{id};
}

std::uint64_t RoutineScheduler::StartChild(std::uint64_t parentId, Routine routine) {
    const Entry* parent = Find(parentId);
    // The owner is copied now because the push_back below may move the entries and leave the
    // parent pointer dangling.
    Component* owner = parent != nullptr ? parent->owner : nullptr;
    if (!routine.Valid()) return 0;
    const std::uint64_t id = ++_lastId;
    Routine::Handle handle = routine.Release();
    handle.promise().id = id;
    _entries.push_back(Entry{id, owner, handle, parentId, true});
    ++_passDepth;  // the parent is mid-resume: keep entries in place
    handle.resume();
    --_passDepth;
    // Looked up again, since the child may have started routines while it ran and so moved the
    // entries.
    Entry* child = Find(id);
    if (child->handle.done()) {
        if (child->handle.promise().error) {
            try {
                std::rethrow_exception(child->handle.promise().error);
            } catch (const std::exception& e) {
                Log::Exception(e, "routine");
            } catch (...) {
                Log::Error("A routine ended with an unknown exception");
            }
        }
        Kill(id);
        Compact();
        return 0;
    }
    return id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    Kill(handle.id);
    Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (Entry& e : _entries) {
        // Kill only flags entries and never adds or removes any, so the loop stays valid; removal
        // waits for Compact.
        if (e.alive && e.owner == owner) Kill(e.id);
    }
    Compact();
}

void RoutineScheduler::StopAll() {
    for (Entry& e : _entries) {
        if (e.alive) Kill(e.id);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e != nullptr && e->alive;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.alive; }));
}

// Entries are appended with growing ids and compaction keeps their order: a binary search finds one.
RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    // With ids 3, 5 and 9, a search for 6 stops at 9, and the id check turns that into nullptr.
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                     [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return it != _entries.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::WaitIsOver(const Entry& entry, bool endOfFrame) const {
    const detail::WaitState& wait = entry.handle.promise().wait;
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    // Strictly later: a routine that awaits NextFrame while being resumed in frame 10 is stamped
    // 10 and goes on in frame 11 at the earliest.
    const bool laterFrame = Time::FrameCount() > wait.frame;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::ScaledSeconds:
            return laterFrame && Time::ScaledTime() >= wait.until;
        case WaitKind::RealSeconds:
            return laterFrame && Time::RealTimeSinceStart() >= wait.until;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Until:
            return laterFrame && (!wait.predicate || wait.predicate());
        case WaitKind::Async:
            // No frame test here: an operation that finishes early in a frame can resume its
            // routine in that same frame.
            return !wait.operation || wait.operation->IsDone();
        case WaitKind::Child:
            return false;  // a parent resumes when its child ends, from Resume
    }
    return false;
}

void RoutineScheduler::Resume(std::uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr || !entry->alive) return;
    ++_passDepth;
    // The handle is copied out because the routine may start others, which can move the entries
    // and invalidate the pointer. The frame itself stays, since the raised depth holds Compact
    // back.
    Routine::Handle handle = entry->handle;
    handle.resume();
    --_passDepth;
    if (!handle.done()) return;

    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            Log::Exception(e, "routine");
        } catch (...) {
            Log::Error("A routine ended with an unknown exception");
        }
    }
    entry = Find(id);
    const std::uint64_t parent = entry != nullptr ? entry->parent : 0;
    if (entry != nullptr) {
        entry->parent = 0;  // finished normally: the parent lives on
        Kill(id);
    }
    if (parent != 0) {
        const Entry* p = Find(parent);
        // The parent is woken only if it still waits for this very child. It runs at once, in the
        // same pass, and if it ends too, the call repeats for its own parent.
        if (p != nullptr && p->alive && p->handle.promise().wait.kind == WaitKind::Child &&
            p->handle.promise().wait.child == id) {
            Resume(parent);
        }
    }
}

void RoutineScheduler::Kill(std::uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr || !entry->alive) return;
    // Cleared before the recursion, which would otherwise never end: killing child 7 kills its
    // parent 4, which kills 7 again, and that call returns at the alive check.
    entry->alive = false;
    // A stopped parent takes the child it awaits with it; a stopped child takes its waiting parent.
    const detail::WaitState& wait = entry->handle.promise().wait;
    // The wait may still name a child that ended earlier; ids are not reused, so killing it finds
    // no live entry and does nothing.
    const std::uint64_t child = wait.kind == WaitKind::Child ? wait.child : 0;
    const std::uint64_t parent = entry->parent;
    if (child != 0) Kill(child);
    if (parent != 0) Kill(parent);
}

void RoutineScheduler::Compact() {
    if (_passDepth > 0) return;
    // In place, so a frame in which nothing died allocates nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].alive) {
            // Entries 1, 2 (dead), 3, 4 become 1, 3, 4: live ones slide down in order, which the
            // binary search in Find relies on.
            if (kept != i) _entries[kept] = _entries[i];
            ++kept;
        } else if (_entries[i].handle) {
            _doomed.push_back(_entries[i].handle);
        }
    }
    _entries.resize(kept);
    // Frames go after the list is whole again: their locals' destructors may start or stop routines.
    ++_passDepth;
    // The raised depth makes a nested Compact return at once, so _doomed cannot change under this
    // loop. A routine stopped by such a destructor is only flagged and goes in a later Compact.
    for (Routine::Handle handle : _doomed) handle.destroy();
    --_passDepth;
    _doomed.clear();
}

void RoutineScheduler::ResumeFramePass() {
    ++_passDepth;
    // Routines started during the pass land beyond this count; they have already run to their
    // first wait. Indexes are used because an append may reallocate the list.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (!_entries[i].alive || !WaitIsOver(_entries[i], false)) continue;
        const std::uint64_t id = _entries[i].id;
        Resume(id);
    }
    --_passDepth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFramePass() {
    ++_passDepth;
    const std::size_t count = _entries.size();
    // Each index is visited once, so a routine that awaits EndOfFrame again when resumed here
    // waits for the next such pass.
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (!_entries[i].alive || !WaitIsOver(_entries[i], true)) continue;
        const std::uint64_t id = _entries[i].id;
        Resume(id);
    }
    --_passDepth;
    Compact();
}

}  // namespace platform
