#pragma once

#include <memory>
#include <string_view>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/services/engine_services.h"

namespace rr {

// The lazily loaded root of one catalogue file, held for the run of the app (the life of one engine).
// A root that failed to load stays empty and is loaded again on the next access; a root loaded by an
// earlier engine counts as gone.
template <class T>
class CatalogueRoot {
public:
    using Loader = std::shared_ptr<const T> (*)();

    /// The loaded root, loading it first when missing; nullptr when it cannot be loaded.
    const T* Get(Loader load, std::string_view what) {
        if (_root && !_run.expired()) return _root.get();
        _root.reset();
        if (!platform::Engine::Exists()) {
            platform::Log::Error(std::string("The ") + std::string(what) + " needs a running engine");
            return nullptr;
        }
        _root = load();
        if (_root) _run = platform::EngineServices::Current().RunToken();
        return _root.get();
    }

private:
    std::shared_ptr<const T> _root;
    std::weak_ptr<const void> _run;
};

}  // namespace rr
