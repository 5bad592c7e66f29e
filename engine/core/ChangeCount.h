#pragma once
// A process-wide count that grows with every change of one kind, so that a pass which would only find what it
// found last time may skip while the count stays the same. `Tag` names the kind; each tag has its own count.

#include <cstdint>

namespace engine {

template <typename Tag>
class ChangeCount {
public:
    static std::uint64_t Current() { return value; }
    static void Bump() { ++value; }

private:
    static inline std::uint64_t value = 0;
};

}  // namespace engine
