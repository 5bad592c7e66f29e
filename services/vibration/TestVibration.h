#pragma once
// A scene component for checking vibration by hand: one button per kind of effect, each playing it.

#include "engine/core/Behaviour.h"

class TestVibration : public engine::Behaviour {
public:
    TestVibration() = default;
    TestVibration(const TestVibration&) = default;

    void OnGUI() override;
};
