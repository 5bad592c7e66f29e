#pragma once
// Picks random values from a range while keeping the last few picks out, so a short run never repeats
// (the next patient is never the one just seen).
//
// `stackSize` recent picks are excluded; it is clamped to count - 1 so at least one value is always left.
// A randomizer with no values refuses to pick (InvalidOperationException) rather than pick from nothing.

#include <cstdint>
#include <vector>

class StackRandomizer {
public:
    StackRandomizer(std::int32_t count, std::int32_t stackSize);
    StackRandomizer(std::int32_t startValue, std::int32_t count, std::int32_t stackSize);

    std::int32_t GetRandomIndex();

private:
    std::vector<std::int32_t> objects;
    std::vector<std::int32_t> stack;
    std::vector<std::int32_t> copyArray;
    std::int32_t stackSize = 0;
};
