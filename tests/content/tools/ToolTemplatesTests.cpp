/*
 * Checks the tool templates, first as a set and then by way of live copies. The set is a list
 * indexed by action, and each entry must carry the matching tool, name and aim setting. The copies
 * show what must survive instantiation: references that lead to the copy's own parts, a ray that
 * starts at the tip, and forceps jaws that open evenly. A global configuration has to be in place
 * first, because the forceps takes its height range from there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/tools/ToolTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/configuration/Config.h"
#include "game/leveling/Action.h"
#include "game/tools/CleanerTool.h"
#include "game/tools/DrillTool.h"
#include "game/tools/FillerTool.h"
#include "game/tools/ForcepsTool.h"

namespace Molaris::Content {
namespace {

using engine::Vector3;

// Holds the configuration that the tools read through its global instance, and removes it again
// after each test.
class ToolTemplatesTest : public ::testing::Test {
protected:
    ToolTemplatesTest() : config(std::make_shared<Configuration::Config>()) {
        // A height range of 0 to 1 puts the forceps at its lower limit when it stands at y = 0,
        // which the jaw test relies on.
        config->inputConfig.toolsLimits.push_back({ToolType::Forceps, {90, 270}, {0, 1}});
        Configuration::Config::SetInstance(config);
    }
    ~ToolTemplatesTest() override { Configuration::Config::SetInstance(nullptr); }

    // Makes a live copy of the template and returns the component of type T on the copy's root.
    // The template itself is left as it was. The caller doesn't delete the result.
    template <class T>
    T* Make(const std::shared_ptr<engine::Prefab>& prefab) {
        return engine::Instantiate(*prefab->Root())->GetComponent<T>();
    }

    engine::HeadlessRunner runner;
    std::shared_ptr<Configuration::Config> config;
};

TEST_F(ToolTemplatesTest, OneTemplatePerActionWithTheMatchingTool) {
    const auto templates = CreateToolTemplates();
    ASSERT_EQ(templates.size(), 5u);
    // The list is indexed by the action's number. Slot 0 belongs to none of the four tools, so
    // five slots hold four templates.
    EXPECT_EQ(templates[0], nullptr);
    struct Case {
        Action action;
        ToolType type;
        const char* name;
        bool hasAim;
    };
    for (const Case& c : {Case{Action::Clean, ToolType::Cleaner, "Cleaner", true},
                          Case{Action::Cutting, ToolType::Drill, "Drill", true},
                          Case{Action::Fill, ToolType::Filler, "Filler", true},
                          Case{Action::Pull, ToolType::Forceps, "Forceps", false}}) {
        SCOPED_TRACE(c.name);
        const auto& prefab = templates[static_cast<std::size_t>(c.action)];
        ASSERT_NE(prefab, nullptr);
        // Asking for the base class finds whichever concrete tool the template carries.
        const Tool* tool = prefab->Root()->GetComponent<Tool>();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->Type(), c.type);
        EXPECT_EQ(tool->HasAim(), c.hasAim);
        EXPECT_EQ(prefab->Root()->Name(), c.name);
        EXPECT_FALSE(prefab->Root()->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
    }
    // The loop trusts what each tool reports about itself; these casts check its real class. The
    // plain numbers also pin the actions' values: Clean 1, Cutting 2, Fill 3 and Pull 4, so
    // reordering them fails here.
    EXPECT_NE(dynamic_cast<const CleanerTool*>(templates[1]->Root()->GetComponent<Tool>()), nullptr);
    EXPECT_NE(dynamic_cast<const DrillTool*>(templates[2]->Root()->GetComponent<Tool>()), nullptr);
    EXPECT_NE(dynamic_cast<const FillerTool*>(templates[3]->Root()->GetComponent<Tool>()), nullptr);
    EXPECT_NE(dynamic_cast<const ForcepsTool*>(templates[4]->Root()->GetComponent<Tool>()), nullptr);
}

TEST_F(ToolTemplatesTest, TheCleanersCopyBlowsItsOwnAirOnlyWhileActive) {
    auto prefab = CreateCleanerTemplate();
    auto* cleaner = Make<CleanerTool>(prefab);
    // The tool holds a reference to its effect. In the copy it must lead to the copy's child, or
    // switching the tool on would start the template's effect instead.
    engine::ParticleSystem* fx = cleaner->toolAirFx.Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform()->Parent(),
              cleaner->GetTransform());  // the copy's effect, not the template's
    EXPECT_EQ(fx->Name(), "AirFx");
    // One frame gives the effect the chance to start by itself, which it must not do.
    runner.Step();
    EXPECT_FALSE(fx->IsPlaying());
    cleaner->Active(true);
    EXPECT_TRUE(fx->IsPlaying());
    cleaner->Active(false);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(ToolTemplatesTest, EveryToolPointsAlongItsForwardFromItsTip) {
    // The forceps is left out here; its ray and its two jaws are checked in the next test.
    for (const auto& prefab : {CreateCleanerTemplate(), CreateDrillTemplate(), CreateFillerTemplate()}) {
        auto* tool = Make<Tool>(prefab);
        // Moved away from the origin, so that a ray fixed at zero would be noticed. The copy isn't
        // turned, so its forward is plain +z.
        tool->GetTransform()->SetPosition(Vector3(1, 1, 1));
        const engine::Ray ray = tool->GetRay();
        EXPECT_EQ(ray.origin, Vector3(1, 1, 1));
        EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
        // The body trails behind the tip.
        for (const auto* renderer : tool->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // Compares the position of each drawn part, not its vertices: with the tip at z = 1,
            // no part may be placed further forward.
            EXPECT_LE(renderer->GetTransform()->Position().z, 1.0f + 1e-4f) << renderer->Name();
        }
    }
}

TEST_F(ToolTemplatesTest, TheForcepsJawsOpenSymmetricallyAboutItsRay) {
    auto* forceps = Make<ForcepsTool>(CreateForcepsTemplate());
    ASSERT_TRUE(forceps->leftPart && forceps->rightPart && forceps->rayFrom && forceps->rayTo);
    EXPECT_TRUE(forceps->leftPart->IsChildOf(forceps->GetTransform()));
    EXPECT_NE(forceps->leftPart.Get(), forceps->rightPart.Get());
    const engine::Ray ray = forceps->GetRay();
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));

    // Measures at the child called "Jaw" in world space, because the jaw's own position would not
    // show how far its end swings.
    auto tip = [](engine::Transform* jaw) { return jaw->Find("Jaw")->Position(); };
    const Vector3 closedLeft = tip(forceps->leftPart.Get());
    const Vector3 closedRight = tip(forceps->rightPart.Get());
    // Nothing has moved the forceps yet, so this is the closed pose. Both positions are kept as
    // values for the comparison with the open pose.
    EXPECT_LT((closedLeft - closedRight).Magnitude(), 0.05f);
    // The jaws reach forward from their hinge, towards the tip.
    const float hinge = forceps->GetTransform()->Find("Jaws")->Position().z;
    EXPECT_GT(closedLeft.z, hinge);
    EXPECT_GT(closedRight.z, hinge);

    forceps->GetTransform()->SetPosition(Vector3(0, 0, 0));  // at the lower limit: wide open
    // The movement is zero, so the forceps stays where it was put; the call makes it work out the
    // opening for that height.
    forceps->Move(Vector3::Zero(), 0);
    EXPECT_FLOAT_EQ(forceps->Angle(), forceps->maxOpenAngle);
    const Vector3 left = tip(forceps->leftPart.Get());
    const Vector3 right = tip(forceps->rightPart.Get());
    // Mirror images across the ray: apart sideways by more than when closed, level along the ray.
    EXPECT_GT((left - right).Magnitude(), (closedLeft - closedRight).Magnitude() + 0.01f);
    // The forceps stands at x = 0, so mirrored jaws have opposite x and equal z. If one jaw opened
    // further than the other, these would differ.
    EXPECT_NEAR(left.x, -right.x, 1e-4f);
    EXPECT_NEAR(left.z, right.z, 1e-4f);
}

}  // namespace
}  // namespace Molaris::Content
