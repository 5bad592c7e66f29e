#pragma once
// What an animator reports about the state a layer is in.

#include <cstdint>
#include <string_view>

namespace engine {

// The animator's name hash (CRC-32 of the text), for states, parameters and tags.
std::int32_t AnimatorStringToHash(std::string_view name);

struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;   // hash of "<layer name>.<state name>"
    std::int32_t shortNameHash = 0;  // hash of the state name
    std::int32_t tagHash = 0;
    float normalizedTime = 0;   // 1 at the end of the first play-through; grows on for looping clips
    float length = 0;           // seconds of the state's clip (0 without one)
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // the animator's speed
    bool loop = false;

    // True when name is the state's name or its full path.
    bool IsName(std::string_view name) const {
        std::int32_t h = AnimatorStringToHash(name);
        return h == fullPathHash || h == shortNameHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }
    std::int32_t FullPathHash() const { return fullPathHash; }
    std::int32_t ShortNameHash() const { return shortNameHash; }
    float NormalizedTime() const { return normalizedTime; }
    float Length() const { return length; }
};

}  // namespace engine
