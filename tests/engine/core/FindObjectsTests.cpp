/*
 * Checks how objects and components are looked up by type: across the active scene and the objects
 * kept between scenes, and on a single object through a type chosen at run time. The ids in the
 * tagged components turn each result into a list of numbers, so order and membership are checked
 * together.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/core/FindObjects.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

class Tagged : public Behaviour {
public:
    int id = 0;
};
class SpecialTagged : public Tagged {};

class FindObjectsTest : public CoreTest {};

TEST_F(FindObjectsTest, SearchesTheActiveSceneThenKeptObjectsDepthFirst) {
    // Created first but expected last: objects kept across scenes are listed after those of the
    // active scene, whatever their age.
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Tagged>()->id = 9;
    DontDestroyOnLoad(kept);
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Tagged>()->id = 1;
    GameObject* child = GameObject::Create("Child", a->GetTransform());
    child->AddComponent<SpecialTagged>()->id = 2;
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Tagged>()->id = 3;
    // Hides id 2 from the default search, which skips inactive objects; passing true brings it
    // back.
    child->SetActive(false);

    auto ids = [](const std::vector<Tagged*>& found) {
        std::vector<int> out;
        for (auto* t : found) out.push_back(t->id);
        return out;
    };
    EXPECT_EQ(ids(FindObjectsOfType<Tagged>()), (std::vector<int>{1, 3, 9}));
    // The child comes right after its parent and before the next root, so 2 stands between 1 and
    // 3.
    EXPECT_EQ(ids(FindObjectsOfType<Tagged>(true)), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(FindObjectOfType<SpecialTagged>(), nullptr);
    EXPECT_EQ(FindObjectOfType<SpecialTagged>(true)->id, 2);
    EXPECT_EQ(FindObjectsOfType<GameObject>().size(), 3u);  // A, B, Kept
    EXPECT_EQ(FindObjectsOfType<GameObject>(true).size(), 4u);
}

TEST_F(FindObjectsTest, ARunTimeComponentTypeMatchesDerivedTypesAndSkipsDestroyedOnes) {
    GameObject* go = GameObject::Create("A");
    auto* special = go->AddComponent<SpecialTagged>();
    const auto tagged = ComponentType::Of<Tagged>();
    EXPECT_EQ(tagged.Name(), "Tagged");
    EXPECT_EQ(GetComponent(*go, tagged), special);
    EXPECT_EQ(GetComponent(*go, ComponentType::Of<Transform>()), go->GetTransform());
    // A default-made type names no component, so it finds nothing instead of matching the first
    // one.
    EXPECT_EQ(GetComponent(*go, ComponentType()), nullptr);
    // Removes only the component. The object lives on, so the lookup below runs on a valid object
    // and must skip the destroyed part.
    DestroyImmediate(special);
    EXPECT_EQ(GetComponent(*go, tagged), nullptr);
}

// Uses no fixture, so no engine is running here; the search must return an empty list instead of
// failing.
TEST(FindObjectsWithoutEngineTest, FindsNothing) {
    EXPECT_TRUE(FindObjectsOfType<GameObject>(true).empty());
}

}  // namespace
}  // namespace engine::testing
