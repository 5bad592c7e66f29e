#pragma once
// The problem of the cutting task: a tooth under the child "ToothToCut" built from decayed pieces (under
// "Cut") and healthy ones (under "Stay"). Each piece has its own remaining drill-contact time; a piece whose
// time runs out breaks off. Once enough decayed pieces are gone the rest break off at once. Repaired when no
// decayed piece is left; what remains of the tooth then becomes the tooth's finished look.

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/Event.h"
#include "game/teeth/ToothProblem.h"

namespace Molaris {

class Cutting : public ToothProblem {
public:
    static constexpr std::string_view MainRoot = "ToothToCut";
    static constexpr std::string_view CutRootName = "Cut";
    static constexpr std::string_view StayRootName = "Stay";
    static constexpr std::string_view CastLayer = "Cutting";
    static constexpr float DeatchForce = 1000.0f;
    static constexpr float PartsDisappearanceDelay = 1.0f;

    // Remaining contact time of each attached piece, keyed by the piece's instance id (creation order).
    struct PartTime {
        engine::Ref<engine::Transform> part;
        float time = 0.0f;
    };
    using PartTimes = std::map<std::int64_t, PartTime>;

    Cutting() = default;
    // A copy starts with no pieces and no listeners; it sets itself up again when its tooth is initialised.
    Cutting(const Cutting& other) = default;

    // Raised when a decayed (target) or a healthy (wrong) piece breaks off by contact.
    engine::EventSource<> onCutTargetPart() { return run->cutTargetPart; }
    engine::EventSource<> onCutWrongPart() { return run->cutWrongPart; }

    Action AssociatedAction() const override { return Action::Cutting; }
    bool IsTargetFor(Action action) const override { return action == Action::Cutting; }
    void ApplyAction(Action action, engine::Vector3 position, float radius) override;
    // Marks the decayed pieces with the target-area material.
    void OnStarted() override;
    // Freezes the problem and moves the cut tooth into the result container as the finished look.
    void OnCompleted() override;
    void Hide() override;
    void Show() override;

    const PartTimes& CutParts() const { return run->cutParts; }
    const PartTimes& StayParts() const { return run->stayParts; }
    int Count() const { return run->count; }
    bool IsControlDisabled() const { return run->isControlDisabled; }

protected:
    bool IsRepaired() override { return run->cutParts.empty(); }
    void OnAwaken() override;

private:
    void CheckAutocomplete(engine::Vector3 forcePosition, float forceRadius);
    void DetachAndKill(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius);
    static void Collect(engine::Transform* root, float time, PartTimes& into);

    // Built by OnAwaken from the tooth's pieces; a copy starts with no pieces and no listeners.
    struct RunState {
        engine::Event<> cutTargetPart;
        engine::Event<> cutWrongPart;
        PartTimes cutParts;
        PartTimes stayParts;
        engine::Ref<engine::Transform> mainRoot;
        bool isControlDisabled = false;
        int count = 0;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
