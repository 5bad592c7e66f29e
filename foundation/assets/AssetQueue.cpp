/*
 * Pops loaders strictly from the front, so one that never finishes holds back every loader queued
 * behind it.
 */
#include "foundation/assets/AssetQueue.h"

#include "engine/base/Exceptions.h"

AssetQueue::AssetQueue(std::int32_t capacity) {
    if (capacity < 0) {
        throw engine::ArgumentOutOfRangeException("capacity", "Non-negative number required.");
    }
}

Asset* AssetQueue::Dequeue() {
    if (!IsReady()) return nullptr;
    Asset* front = queue.front();
    queue.pop_front();
    return front;
}
