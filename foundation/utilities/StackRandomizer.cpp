/*
 * Draws random values while holding back the latest picks. Each draw rebuilds the candidates from
 * the values not in the recent list, then appends its pick to that list, so a draw depends on
 * those before it.
 */
#include "foundation/utilities/StackRandomizer.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

StackRandomizer::StackRandomizer(std::int32_t count, std::int32_t stackSize)
    : StackRandomizer(0, count, stackSize) {}

// For count 3 and stackSize 5 the limit becomes 2, so after two picks one candidate remains.
StackRandomizer::StackRandomizer(std::int32_t startValue, std::int32_t count, std::int32_t stackSize)
    : stackSize(stackSize < count ? stackSize : count - 1) {
    for (std::int32_t i = 0; i < count; ++i) objects.push_back(startValue + i);
}

std::int32_t StackRandomizer::GetRandomIndex() {
    copyArray.clear();
    for (const std::int32_t value : objects) {
        if (std::find(stack.begin(), stack.end(), value) == stack.end()) copyArray.push_back(value);
    }
    if (copyArray.empty())
        throw engine::InvalidOperationException("StackRandomizer: there are no values to pick from");
    const int position = engine::Random::Shared().Range(0, static_cast<int>(copyArray.size()));
    const std::int32_t value = copyArray[static_cast<std::size_t>(position)];
    stack.push_back(value);
    // The oldest pick sits at the front and becomes available again here.
    if (static_cast<std::int32_t>(stack.size()) > stackSize) stack.erase(stack.begin());
    return value;
}
