// Shuts the test program's JVM down in order after the last test, as the game does at exit.

#include <gtest/gtest.h>

#include "engine/platform/android/jni/JavaVm.h"

namespace {

class JvmEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::android::JavaVm::Shutdown(); }
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace
