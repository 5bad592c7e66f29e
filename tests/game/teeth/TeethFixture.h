#pragma once
// A fresh engine runtime per test with the game's layers, a tuning asset the test can adjust, a stand-in for
// the running level (records pauses and attachments), and a driver that runs code in each frame's update.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/tooth/ToothBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "game/configuration/Config.h"
#include "game/level/GameLink.h"
#include "game/teeth/Cutting.h"
#include "game/teeth/Dirt.h"
#include "game/teeth/Fill.h"
#include "game/teeth/Pull.h"
#include "game/teeth/Tooth.h"

namespace Molaris::testing {

// Stands in for the running level: what the pulling problem asks of it.
class RecordingGame : public engine::Behaviour, public GameControl {
public:
    std::vector<bool> pauses;
    // Names of the transforms the tool was attached to ("" for back to the tool box).
    std::vector<std::string> attachments;
    bool paused = false;

    void Pause(bool value) override {
        pauses.push_back(value);
        paused = value;
    }
    void AttachInstrumentTo(engine::Transform* transform) override {
        attachments.push_back(transform ? transform->Name() : "");
    }
};

// Runs a function in every frame's update (before the animation step), as the level does with swipes.
class FrameDriver : public engine::Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class TeethTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterLayers();
        config = std::make_shared<Configuration::Config>();
        config->fillTime = 1.0f;
        config->pullTime = 0.5f;
        config->insertTime = 0.5f;
        config->targetPartRemoveTime = 0.5f;
        config->invalidPartRemoveTime = 1.0f;
        config->cleanRadius = 0.2f;
        config->cutRadius = 0.1f;
        config->targetAreaMaterial = std::make_shared<engine::Material>();
        config->changedToothMaterial = std::make_shared<engine::Material>();
        Configuration::Config::SetInstance(config);
        game = engine::GameObject::Create("Game")->AddComponent<RecordingGame>();
        GameLink::SetGame(game);
        driver = engine::GameObject::Create("Driver")->AddComponent<FrameDriver>();
    }
    void TearDown() override { Configuration::Config::SetInstance(nullptr); }

    Content::ToothParts Build(const std::string& name = "Tooth",
                              engine::Vector3 position = engine::Vector3::Zero(),
                              const Content::ToothOptions& options = {}) {
        return Content::BuildTooth(name, nullptr, position, options);
    }
    // A child object of the tooth by path ("ToothToCut/Cut").
    static engine::GameObject* Part(const Content::ToothParts& parts, const std::string& path) {
        engine::Transform* t = parts.root->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    static bool ActiveSelf(const Content::ToothParts& parts, const std::string& path) {
        engine::GameObject* object = Part(parts, path);
        return object && object->ActiveSelf();
    }
    // One frame of dt seconds, running `inUpdate` in its update.
    void Frame(float dt, std::function<void()> inUpdate = {}) {
        driver->onUpdate = std::move(inUpdate);
        runner.Step(dt);
        driver->onUpdate = nullptr;
    }

    engine::HeadlessRunner runner;
    std::shared_ptr<Configuration::Config> config;
    RecordingGame* game = nullptr;
    FrameDriver* driver = nullptr;
};

}  // namespace Molaris::testing
