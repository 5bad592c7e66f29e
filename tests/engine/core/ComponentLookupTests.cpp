/*
 * Exercises finding components by type: by exact class, by base class and by an interface that is
 * not a component, on one object, up the parents and down the children. Small classes with known
 * bases are attached, and results are compared by address, which also catches a pointer not
 * adjusted to the requested base. Lookups are repeated, made after removal and copying, and made
 * for many unrelated types, so that remembered answers would show if they went stale or ran out of
 * room.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentClass.h"
#include "engine/core/Prefab.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// An interface that is not a component and sits second among its implementer's bases, so the implementer's
// interface part lives at an offset from its component part.
class IScored {
public:
    virtual ~IScored() = default;
    virtual int Score() const = 0;
};

class Shape : public Behaviour {
public:
    int sides = 0;
};
class Square final : public Shape, public IScored {
public:
    Square() { sides = 4; }
    int Score() const override { return 40; }
};
class Triangle : public Shape {
public:
    Triangle() { sides = 3; }
};
class Plain : public Behaviour {};

// Classes nobody implements, to fill a record's chain past its capacity.
template <int N>
class Unrelated {
public:
    virtual ~Unrelated() = default;
};

// Asks for each Unrelated<N> in turn and stops at the first one found. Every N is a separate type,
// so a sequence of 40 makes 40 different questions about the same object.
template <int... N>
bool NoneFound(const GameObject& object, std::integer_sequence<int, N...>) {
    return ((object.GetComponent<Unrelated<N>>() == nullptr) && ...);
}

class ComponentLookup : public CoreTest {};

TEST_F(ComponentLookup, FindsAComponentThroughEachOfItsBasesAndInterfacesTheSameOnEveryAsk) {
    GameObject* go = GameObject::Create("A");
    auto* plain = go->AddComponent<Plain>();
    auto* square = go->AddComponent<Square>();
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_EQ(go->GetComponent<Square>(), square);
        EXPECT_EQ(go->GetComponent<Shape>(), square);
        EXPECT_EQ(go->GetComponent<Behaviour>(), plain) << "the first in component order";
        EXPECT_EQ(go->GetComponent<Component>(), go->GetTransform());
        EXPECT_EQ(go->GetComponent<Triangle>(), nullptr);
        IScored* scored = go->GetComponent<IScored>();
        // The cast moves the pointer from the Square to its IScored part. A lookup that returned
        // the component's address unadjusted would fail here, before the Score call below could go
        // through the wrong table.
        ASSERT_EQ(scored, static_cast<IScored*>(square));
        EXPECT_EQ(scored->Score(), 40);
    }
    EXPECT_EQ(go->GetComponents<Shape>().size(), 1u);
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 2u);
}

TEST_F(ComponentLookup, TwoClassesSharingABaseAreEachFoundThroughIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->GetTransform());
    auto* triangle = root->AddComponent<Triangle>();
    auto* square = child->AddComponent<Square>();
    EXPECT_EQ(root->GetComponent<Shape>()->sides, 3);
    EXPECT_EQ(child->GetComponent<Shape>()->sides, 4);
    EXPECT_EQ(child->GetComponentInParent<Triangle>(), triangle);
    EXPECT_EQ(root->GetComponentInChildren<IScored>(), static_cast<IScored*>(square));
    EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 2u);
    child->SetActive(false);
    // Without the flag an inactive child is passed over, so only the root's Triangle is left and
    // the Shape count below falls from 2 to 1.
    EXPECT_EQ(root->GetComponentInChildren<Square>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Square>(true), square);
    EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 1u);
}

TEST_F(ComponentLookup, ParentSearchesSkipWhatIsInactiveInTheHierarchyUnlessAskedForIt) {
    // A chain root(0) > 1 > 2 > self(3); each case says which levels hold a Square and which are switched
    // off, and which levels the upward search finds, nearest first.
    struct Case {
        std::vector<int> holders;
        std::vector<int> inactive;
        bool includeInactive;
        std::vector<int> found;
    };
    const Case cases[] = {
        {{0, 2}, {}, false, {2, 0}},
        {{0, 1, 2, 3}, {}, false, {3, 2, 1, 0}},
        {{1, 3}, {3}, false, {1}},  // self switched off: only itself is skipped
        {{1, 3}, {3}, true, {3, 1}},
        {{0, 2, 3}, {1}, false, {0}},  // an inactive ancestor hides itself and everything below it
        {{0, 2, 3}, {1}, true, {3, 2, 0}},
        {{0, 1, 2, 3}, {0}, false, {}},  // an inactive root hides the whole chain
        {{0, 1, 2, 3}, {0}, true, {3, 2, 1, 0}},
        {{0, 2}, {1, 3}, false, {0}},
        {{2}, {2}, false, {}},
        {{}, {}, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> chain;
        for (int i = 0; i < 4; ++i)
            chain.push_back(
                GameObject::Create("L" + std::to_string(i), i ? chain.back()->GetTransform() : nullptr));
        // Levels without a Square stay null, so a row's found list may name only levels that are
        // also in its holders.
        std::vector<Square*> squares(4, nullptr);
        for (int i : c.holders) squares[std::size_t(i)] = chain[std::size_t(i)]->AddComponent<Square>();
        for (int i : c.inactive) chain[std::size_t(i)]->SetActive(false);

        std::vector<Square*> expected;
        for (int i : c.found) expected.push_back(squares[std::size_t(i)]);
        const std::string label = ::testing::PrintToString(c.holders) + " off " +
                                  ::testing::PrintToString(c.inactive) +
                                  (c.includeInactive ? " +inactive" : "");
        EXPECT_EQ(chain[3]->GetComponentsInParent<Square>(c.includeInactive), expected) << label;
        // The single search must agree with the first of the list, or give null when the list is
        // empty. For holders 0 and 2 with all levels active, that is level 2.
        EXPECT_EQ(chain[3]->GetComponentInParent<Square>(c.includeInactive),
                  expected.empty() ? nullptr : expected[0])
            << label;
        // Destroying the root takes the whole chain down, so the next row starts without these
        // objects.
        DestroyImmediate(chain[0]);
    }
}

TEST_F(ComponentLookup, ARemovedComponentIsNoLongerFoundAndTheNextOneIs) {
    GameObject* go = GameObject::Create("A");
    auto* first = go->AddComponent<Square>();
    auto* second = go->AddComponent<Triangle>();
    ASSERT_EQ(go->GetComponent<Shape>(), first);
    Destroy(first);
    // Destroy is given a step to take effect, whereas DestroyImmediate below needs none: the
    // lookups right after it already find nothing.
    runner.Step();
    EXPECT_EQ(go->GetComponent<Square>(), nullptr);
    EXPECT_EQ(go->GetComponent<IScored>(), nullptr);
    EXPECT_EQ(go->GetComponent<Shape>(), second);
    DestroyImmediate(second);
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(go->GetComponent<Behaviour>(), nullptr);
}

TEST_F(ComponentLookup, ACopyIsFoundThroughTheSameBasesAsItsOriginal) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Square>();
    GameObject* copy = Instantiate(*go);
    auto* square = copy->GetComponent<Square>();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(copy->GetComponent<Shape>(), square);
    EXPECT_EQ(copy->GetComponent<IScored>(), static_cast<IScored*>(square));
    // Compared by address: the copy must refer to the one record that Of returns for Square, not
    // to one of its own.
    EXPECT_EQ(square->Class(), &ComponentClass::Of<Square>());
}

TEST_F(ComponentLookup, AClassAskedAboutMoreKindsThanItsChainHoldsStillAnswersRightly) {
    GameObject* go = GameObject::Create("A");
    auto* triangle = go->AddComponent<Triangle>();
    // The first pass fills the record with misses and the second repeats the same 40 questions.
    // The lookups after them check that a full record neither hides a real base nor invents a
    // match for Square.
    EXPECT_TRUE(NoneFound(*go, std::make_integer_sequence<int, 40>{}));
    EXPECT_TRUE(NoneFound(*go, std::make_integer_sequence<int, 40>{})) << "asked again past the capacity";
    EXPECT_EQ(go->GetComponent<Shape>(), triangle);
    EXPECT_EQ(go->GetComponent<Behaviour>(), triangle);
    EXPECT_EQ(go->GetComponent<Square>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
