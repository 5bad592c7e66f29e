#pragma once
// The problem of the cleaning task: a cloud of separate dirt pieces under the tooth's child "Dirt". The
// cleaner blows away every piece within its radius; once enough of them are gone the rest go at once.
// Repaired when no piece is left.

#include <string_view>

#include "game/teeth/ToothProblem.h"

namespace Molaris {

class Dirt : public ToothProblem {
public:
    static constexpr std::string_view DirtPartsLayerName = "DirtParts";
    static constexpr std::string_view ContainerName = "Dirt";
    static constexpr float DeatchForce = 1000.0f;
    static constexpr float PartsDisappearanceDelay = 1.0f;

    Dirt() = default;
    Dirt(const Dirt& other) = default;

    Action AssociatedAction() const override { return Action::Clean; }
    // A dirt lies on top of what follows it; it does not hide the next problem.
    bool HideNext() const override { return false; }
    bool IsTargetFor(Action action) const override { return action == Action::Clean; }
    void ApplyAction(Action action, engine::Vector3 position, float radius) override;
    void Hide() override;

    // The number of pieces at set-up.
    int Count() const { return run->count; }

protected:
    bool IsRepaired() override;
    void OnAwaken() override;

private:
    static int DirtLayer();
    // Direct children of the root still on the dirt layer.
    static int CountPieces(const engine::Transform* root);
    void DetachAndKill(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius);

    // Found by OnAwaken; a copy starts without them.
    struct RunState {
        engine::Ref<engine::Transform> mainRoot;
        int count = 0;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
