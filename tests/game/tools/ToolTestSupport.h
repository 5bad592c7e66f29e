#pragma once
// Shared set-up for the tool and tool-rig tests: a fresh runtime, a configuration of our own, and a tool type
// that records what the rig tells it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "game/configuration/Config.h"
#include "game/tools/Tool.h"

namespace Molaris::testing {

// Records every Rotate and Move call, then does what the base does.
class ProbeTool : public Tool {
public:
    struct Call {
        std::string what;  // "Rotate" or "Move"
        engine::Vector3 value;
        float offset;
    };

    ProbeTool() { SetHasAim(true); }
    ProbeTool(const ProbeTool& other) = default;

    void Rotate(engine::Vector3 rotation, float offset) override {
        calls.push_back({"Rotate", rotation, offset});
        Tool::Rotate(rotation, offset);
    }
    void Move(engine::Vector3 rootPosition, float offset) override {
        calls.push_back({"Move", rootPosition, offset});
        Tool::Move(rootPosition, offset);
    }

    void SetAim(bool value) { SetHasAim(value); }
    void SetFlip(std::int16_t value) { SetFlipState(value); }

    std::vector<Call> calls;
};

// A template whose root carries a ProbeTool of the given kind.
inline std::shared_ptr<engine::Prefab> ProbeTemplate(ToolType type, bool hasAim = true) {
    auto prefab = engine::Prefab::Create("Probe");
    auto* tool = prefab->Root()->AddComponent<ProbeTool>();
    tool->type = type;
    tool->SetAim(hasAim);
    return prefab;
}

class ToolTest : public ::testing::Test {
protected:
    ToolTest() : config(std::make_shared<Configuration::Config>()) {
        Configuration::Config::SetInstance(config);
    }
    ~ToolTest() override { Configuration::Config::SetInstance(nullptr); }

    Configuration::InputConfig& Tuning() { return config->inputConfig; }
    void AddLimits(ToolType type, engine::Vector2 angles, engine::Vector2 heights) {
        Tuning().toolsLimits.push_back({type, angles, heights});
    }

    engine::HeadlessRunner runner;
    std::shared_ptr<Configuration::Config> config;
};

}  // namespace Molaris::testing
