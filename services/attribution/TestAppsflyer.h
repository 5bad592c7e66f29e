#pragma once
// A scene component for checking attribution by hand: the app id, and buttons that start the SDK, send a
// test event and a test purchase. It never shows the developer key.

#include "engine/core/Behaviour.h"

class TestAppsflyer : public engine::Behaviour {
public:
    TestAppsflyer() = default;
    TestAppsflyer(const TestAppsflyer&) = default;

    void OnGUI() override;
};
