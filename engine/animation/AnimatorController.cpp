/*
 * Builds a state machine asset by appending to vectors of parameters, layers, states and any-state
 * transitions. Parameters and states are looked up by name first, so adding a taken name changes
 * the existing entry, while layers are appended unchecked and addressed by index. State calls go
 * through Layer(), whose at() throws on a bad index. Returned references and pointers lead into
 * the vectors, so a later addition to the same vector can leave them dangling.
 */
#include "engine/animation/AnimatorController.h"

#include <array>

namespace engine {

std::int32_t AnimatorStringToHash(std::string_view name) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    // The unsigned char keeps bytes above 127 from being sign-extended where plain char is signed.
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    // Hashes from 0x80000000 up come out negative, so compare them only for equality.
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}

AnimatorController::AnimatorController(std::string name) : Object(std::move(name)) {
    layers.push_back(AnimatorControllerLayer{"Base Layer", {}, "", {}});
}

void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    for (auto& p : parameters) {
        if (p.name == name) {
            p.type = type;
            return;
        }
    }
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
}

int AnimatorController::AddLayer(std::string name) {
    layers.push_back(AnimatorControllerLayer{std::move(name), {}, "", {}});
    return static_cast<int>(layers.size()) - 1;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> motion,
                                            int layer) {
    auto& l = Layer(layer);
    for (auto& s : l.states) {
        if (s.name == name) {
            // A call without a clip keeps the one already set, so AddState also serves as a plain
            // lookup.
            if (motion) s.motion = std::move(motion);
            return s;
        }
    }
    AnimatorState state;
    state.name = std::move(name);
    state.motion = std::move(motion);
    l.states.push_back(std::move(state));
    return l.states.back();
}

AnimatorState* AnimatorController::FindState(std::string_view name, int layer) {
    for (auto& s : Layer(layer).states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination, int layer) {
    auto& list = Layer(layer).anyStateTransitions;
    list.push_back(AnimatorStateTransition{std::move(destination), {}, false, 1.0f, true});
    return list.back();
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const auto& l : layers) {
        for (const auto& s : l.states) {
            // A clip used by two states is listed twice.
            if (s.motion) out.push_back(s.motion);
        }
    }
    return out;
}

}  // namespace engine
