#pragma once

#include <functional>
#include <memory>

namespace platform {

// Work that finishes in a later frame (a scene load, an HTTP request). A routine can co_await a
// std::shared_ptr to one.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    /// True once the work has finished, successfully or not.
    bool IsDone() const { return _done; }
    /// 0 to 1.
    float Progress() const { return _progress; }

protected:
    void SetProgress(float progress) { _progress = progress; }
    void MarkDone() {
        _progress = 1.0f;
        _done = true;
    }

private:
    float _progress = 0.0f;
    bool _done = false;
};

}  // namespace platform
