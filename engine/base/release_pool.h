#pragma once

#include "engine/base/ref.h"

#include <vector>

namespace engine {

// Holds references dropped during a frame until the frame's end, so that an object removed from
// inside one of its own handlers lives until that handler has returned.
class ReleasePool {
public:
    void add(Ref* object)
    {
        if (object) pending_.emplace_back(object);
    }
    // Releases everything held; objects released here may add more, which are released too.
    void drain()
    {
        while (!pending_.empty()) {
            std::vector<RefPtr<Ref>> batch;
            batch.swap(pending_);
        }
    }
    size_t size() const { return pending_.size(); }

private:
    std::vector<RefPtr<Ref>> pending_;
};

} // namespace engine
