#pragma once
// A fresh engine runtime per test, with a shared journal that test behaviours write their hooks into.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"

namespace engine::testing {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "<tag>:<Hook>" into the journal for every lifecycle hook.
class Recorder : public Behaviour {
public:
    std::string tag = "r";
    void Awake() override { Journal().push_back(tag + ":Awake"); }
    void OnEnable() override { Journal().push_back(tag + ":OnEnable"); }
    void Start() override { Journal().push_back(tag + ":Start"); }
    void FixedUpdate() override { Journal().push_back(tag + ":FixedUpdate"); }
    void Update() override { Journal().push_back(tag + ":Update"); }
    void LateUpdate() override { Journal().push_back(tag + ":LateUpdate"); }
    void OnDisable() override { Journal().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ":OnDestroy"); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }

    HeadlessRunner runner;
};

}  // namespace engine::testing
