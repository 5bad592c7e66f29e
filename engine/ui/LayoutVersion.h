#pragma once
// A count that grows with every change to a layout input anywhere (an element's anchors, pivot or size, a
// layout group's or layout element's settings). With GameObject::StructureVersion it tells the layout pass
// that nothing it would read has changed since its last run, so that it may skip the walk altogether.

#include <cstdint>

namespace engine {

class LayoutVersion {
public:
    static std::uint64_t Current() { return value; }
    static void Bump() { ++value; }

private:
    static inline std::uint64_t value = 0;
};

}  // namespace engine
