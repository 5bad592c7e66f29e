#pragma once
// The problem of the filling task: a tooth with a hole (child "ToothWithHole", whose collider bounds the
// hole) that fills while the filler is held on the hole. Progress is time on the hole; the clip "fill" of the
// child "Hole" is scrubbed to match. Repaired when the progress reaches FillTime.

#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "game/teeth/ToothProblem.h"

namespace Molaris {

class Fill : public ToothProblem {
public:
    static constexpr std::string_view HoleContainer = "ToothWithHole";
    static constexpr std::string_view HoleName = "Hole";
    static constexpr std::string_view FillAnimation = "fill";

    Fill() = default;
    Fill(const Fill& other) = default;

    Action AssociatedAction() const override { return Action::Fill; }
    bool IsTargetFor(Action action) const override { return action == Action::Fill; }
    void ApplyAction(Action action, engine::Vector3 position, float radius) override;
    void Show() override;
    void Hide() override;

    float FillingProgress() const { return run->fillingProgress; }

protected:
    bool IsRepaired() override;
    void OnAwaken() override;

private:
    // Whether the point lies over the hole in x and y (its depth is taken at the hole).
    bool IsHoleTargeting(engine::Vector3 position) const;
    void SetHoleActive(bool value);

    // Found by OnAwaken and advanced by the filler; a copy starts empty.
    struct RunState {
        float fillingProgress = 0.0f;
        engine::Ref<engine::Animation> fill;
        engine::Ref<engine::Collider> holeArea;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
