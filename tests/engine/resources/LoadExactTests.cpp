/*
 * Contrasts Load with LoadExact when the stored resource has another type than the one asked for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

namespace {

class LoadExactTest : public ::testing::Test {
protected:
    // Registrations and cache are static and outlive the test, so they are cleared here to keep
    // "Shared" out of others.
    ~LoadExactTest() override {
        engine::Resources::ClearRegistrations();
        engine::Resources::ClearCache();
    }
};

TEST_F(LoadExactTest, AResourceOfAnotherTypeIsAnInvalidCastWhileAMissingOneIsNone) {
    auto material = std::make_shared<engine::Material>();
    engine::Resources::Register("Shared", material);
    EXPECT_EQ(engine::Resources::LoadExact<engine::Material>("Shared"), material);
    EXPECT_EQ(engine::Resources::Load<engine::Texture2D>("Shared"), nullptr);
    // Load answers a type mismatch with null, LoadExact throws; a name that is absent gives null
    // from LoadExact too.
    EXPECT_THROW(engine::Resources::LoadExact<engine::Texture2D>("Shared"), engine::InvalidCastException);
    EXPECT_EQ(engine::Resources::LoadExact<engine::Texture2D>("Nothing"), nullptr);
}

}  // namespace
