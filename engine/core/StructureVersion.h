#pragma once
// A count that grows whenever any scene object's activity, parent or sibling place changes, a component is
// added or removed, or a behaviour is enabled or disabled. A pass over a tree that would only find what it
// found last time (the UI layout) may skip while the count stays the same.

#include <cstdint>

namespace engine {

class StructureVersion {
public:
    static std::uint64_t Current() { return value; }
    static void Bump() { ++value; }

private:
    static inline std::uint64_t value = 0;
};

}  // namespace engine
