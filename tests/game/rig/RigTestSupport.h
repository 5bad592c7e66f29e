#pragma once
// A small rig for the tool-rig tests: a rig object (InputWrapper + ToolMove) carrying a tool box of probe
// tools, driven by scripted fingers on a 1000 x 500 screen.

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "game/input/InputWrapper.h"
#include "game/rig/ToolMove.h"
#include "game/tools/ToolBox.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Molaris::testing {

class RigTest : public ToolTest {
protected:
    RigTest() {
        engine::Screen::SetSize(1000, 500);
        Tuning().toolHorizontalMoveK = 0.5f;
        Tuning().toolVerticalMoveK = 0.01f;
        Tuning().toolFlipAngleBounds = {0, 360};  // no side flips unless a test wants them
        AddLimits(ToolType::Drill, {90, 270}, {0, 1});
        AddLimits(ToolType::Filler, {170, 190}, {0.2f, 0.4f});

        engine::Runtime::BuildScope scope;
        rig = engine::GameObject::Create("Rig");
        rig->GetTransform()->SetPosition(engine::Vector3(0, 0.5f, 0));
        rig->GetTransform()->SetEulerAngles(engine::Vector3(0, 180, 0));
        input = rig->AddComponent<InputWrapper>();
        move = rig->AddComponent<ToolMove>();
        box = engine::GameObject::Create("ToolBox", rig->GetTransform())->AddComponent<ToolBox>();
        box->GetTransform()->SetLocalPosition(engine::Vector3(0, 0, -1));
        box->toolTemplates = {nullptr, ProbeTemplate(ToolType::Cleaner), ProbeTemplate(ToolType::Drill),
                              ProbeTemplate(ToolType::Filler), ProbeTemplate(ToolType::Forceps, false)};
        move->toolBox = box;
        move->input = input;
    }
    ~RigTest() override { engine::Screen::Reset(); }

    // Makes the tools for the actions and shows the first.
    ProbeTool* Begin(std::vector<TaskData> tasks) {
        box->Init(tasks);
        box->ShowNextTool();
        return Current();
    }
    ProbeTool* Current() const { return dynamic_cast<ProbeTool*>(box->CurrentTool()); }
    float Yaw() const { return rig->GetTransform()->EulerAngles().y; }
    float Height() const { return rig->GetTransform()->Position().y; }

    engine::ScriptedInput& script = engine::Input::UseBackend<engine::ScriptedInput>(true, false);
    engine::GameObject* rig = nullptr;
    InputWrapper* input = nullptr;
    ToolMove* move = nullptr;
    ToolBox* box = nullptr;
};

}  // namespace Molaris::testing
