#pragma once
// A first-in-first-out list of loaders that hands out its front loader only once that one has finished
// loading: later loaders that finish first wait their turn. The queue does not own its loaders.

#include <cstdint>
#include <deque>

#include "foundation/assets/Asset.h"

class AssetQueue {
public:
    AssetQueue() = default;
    // ArgumentOutOfRangeException for a negative capacity.
    explicit AssetQueue(std::int32_t capacity);

    std::int32_t Count() const { return static_cast<std::int32_t>(queue.size()); }
    bool IsEmpty() const { return queue.empty(); }
    bool IsReady() const { return !queue.empty() && queue.front()->IsLoaded(); }

    void Enqueue(Asset* asset) { queue.push_back(asset); }
    void Clear() { queue.clear(); }
    // The front loader when it is ready, else null (the queue is left as it was).
    Asset* Dequeue();

private:
    std::deque<Asset*> queue;
};
