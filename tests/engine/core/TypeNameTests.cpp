/*
 * Checks the readable names and ids given to C++ types, and the registry that finds and creates
 * types by those names. The name tests compare compile-time names with dotted, namespace-qualified
 * text, including types that override their name. The registry tests register small class
 * hierarchies and look them up by short name, full name or type id. Registered entries are shared
 * by the tests in the process, so a test registers what it needs again and does not rely on
 * running after another.
 */
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

// Lies outside any namespace, so its short and full names are equal.
struct GlobalThing {};

namespace Molaris::Leveling {
struct Tooth {
    struct Crown {};
};
enum class Side { Left, Right };
template <class T, int N>
struct Slots {};
}  // namespace Molaris::Leveling

namespace Naming {
struct Renamed {
    // Replaces the full name only. The short name follows from it as the part after the last dot,
    // "Channel".
    static constexpr std::string_view TypeNameOverride = "Modules.LocalNotifications.Channel";
};
struct ByTraits {};
}  // namespace Naming

template <>
struct engine::TypeNameTraits<Naming::ByTraits> {
    // Names a type from outside, without editing it. The specialization has to appear before the
    // first use of the type's name, or the general template would already have been instantiated.
    static constexpr std::string_view fullName = "Serialization.Traits";
};

namespace {

using engine::FullTypeName;
using engine::TypeName;

// Names are constant expressions.
static_assert(TypeName<Molaris::Leveling::Tooth>() == "Tooth");
static_assert(FullTypeName<Molaris::Leveling::Tooth>() == "Molaris.Leveling.Tooth");

struct NameCase {
    std::string_view name;
    std::string_view fullName;
    std::string_view expectedName;
    std::string_view expectedFullName;
};

TEST(TypeNameTest, BothCompilersSpellingsOfATypeGiveTheSameFullName) {
    struct Case {
        const char* spelled;
        const char* full;
    };
    // Raw spellings are fed in as text, so the forms of both compilers are checked whichever one
    // builds the test.
    const Case cases[] = {
        {"{anonymous}::Registry::Shader", "{anonymous}.Registry.Shader"},            // GCC
        {"(anonymous namespace)::Registry::Shader", "{anonymous}.Registry.Shader"},  // Clang
        {"Box<(anonymous namespace)::Tooth>", "Box<{anonymous}.Tooth>"},
        {"Ns::(anonymous namespace)::Inner::(anonymous namespace)::X", "Ns.{anonymous}.Inner.{anonymous}.X"},
        {"struct Molaris::Leveling::Tooth", "Molaris.Leveling.Tooth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spelled);
        EXPECT_EQ(engine::detail::NormaliseTypeName<64>(c.spelled).View(), c.full);
    }
}

TEST(TypeNameTest, ShortAndFullNames) {
    // Template arguments keep their full names even in the short name. The dots inside the angle
    // brackets must not count when looking for the last one:
    // "Molaris.Leveling.Slots<Molaris.Leveling.Tooth, 3>" shortens to
    // "Slots<Molaris.Leveling.Tooth, 3>", not to "Tooth, 3>".
    const NameCase cases[] = {
        {TypeName<GlobalThing>(), FullTypeName<GlobalThing>(), "GlobalThing", "GlobalThing"},
        {TypeName<Molaris::Leveling::Tooth>(), FullTypeName<Molaris::Leveling::Tooth>(), "Tooth",
         "Molaris.Leveling.Tooth"},
        {TypeName<Molaris::Leveling::Tooth::Crown>(), FullTypeName<Molaris::Leveling::Tooth::Crown>(),
         "Crown", "Molaris.Leveling.Tooth.Crown"},
        {TypeName<Molaris::Leveling::Side>(), FullTypeName<Molaris::Leveling::Side>(), "Side",
         "Molaris.Leveling.Side"},
        {TypeName<Molaris::Leveling::Slots<Molaris::Leveling::Tooth, 3>>(),
         FullTypeName<Molaris::Leveling::Slots<Molaris::Leveling::Tooth, 3>>(),
         "Slots<Molaris.Leveling.Tooth, 3>", "Molaris.Leveling.Slots<Molaris.Leveling.Tooth, 3>"},
        {TypeName<const Molaris::Leveling::Tooth>(), FullTypeName<volatile Molaris::Leveling::Tooth>(),
         "Tooth", "Molaris.Leveling.Tooth"},
        {TypeName<Naming::Renamed>(), FullTypeName<Naming::Renamed>(), "Channel",
         "Modules.LocalNotifications.Channel"},
        {TypeName<Naming::ByTraits>(), FullTypeName<Naming::ByTraits>(), "Traits", "Serialization.Traits"},
        {TypeName<int>(), FullTypeName<int>(), "Int32", "System.Int32"},
        {TypeName<float>(), FullTypeName<float>(), "Single", "System.Single"},
        {TypeName<bool>(), FullTypeName<bool>(), "Boolean", "System.Boolean"},
        {TypeName<std::string>(), FullTypeName<std::string>(), "String", "System.String"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(c.name, c.expectedName);
        EXPECT_EQ(c.fullName, c.expectedFullName);
    }
}

TEST(TypeNameTest, TypeIdsAreUniquePerTypeAndCarryNames) {
    using engine::TypeIdOf;
    // A const type shares the id of the plain one, and the comparison works at compile time.
    static_assert(TypeIdOf<Molaris::Leveling::Tooth>() == TypeIdOf<const Molaris::Leveling::Tooth>());
    EXPECT_NE(TypeIdOf<Molaris::Leveling::Tooth>(), TypeIdOf<Molaris::Leveling::Tooth::Crown>());
    EXPECT_NE(TypeIdOf<long>(), TypeIdOf<long long>());  // same name, different types
    EXPECT_EQ(TypeIdOf<Molaris::Leveling::Tooth::Crown>().FullName(), "Molaris.Leveling.Tooth.Crown");
    EXPECT_EQ(TypeIdOf<Molaris::Leveling::Tooth::Crown>().Name(), "Crown");

    // A default-constructed id stands for no type: it tests as false and its name is empty, so
    // asking for the name needs no check first.
    const engine::TypeId none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(TypeIdOf<int>());
    EXPECT_EQ(none.Name(), "");

    // const int collapses into int, so three entries leave two.
    std::unordered_set<engine::TypeId> ids{TypeIdOf<int>(), TypeIdOf<float>(), TypeIdOf<const int>()};
    EXPECT_EQ(ids.size(), 2u);
}

// ---- Registry ----

namespace Registry {
struct Asset {
    virtual ~Asset() = default;
    virtual std::string Kind() const { return "asset"; }
};
// Has virtual functions and data of its own, so as the first base it pushes Asset away from the
// start of a Material.
struct Extra {
    virtual ~Extra() = default;
    int extra = 1;
};
// Asset is the second base: the upcast must adjust the pointer.
struct Material : Extra, Asset {
    std::string Kind() const override { return "material"; }
};
struct Shader : Asset {};
struct AbstractAsset {
    virtual ~AbstractAsset() = default;
    virtual void Load() = 0;
};
struct NeedsArgument {
    explicit NeedsArgument(int) {}
};
}  // namespace Registry

namespace OtherRegistry {
// Shares its short name with the other Material on purpose. Only the full names tell them apart.
struct Material {};
}  // namespace OtherRegistry

TEST(TypeNameRegistryTest, FindsByShortAndFullNameAndTypeId) {
    using engine::TypeRegistry;
    const engine::TypeInfo& info = TypeRegistry::Register<Registry::Shader, Registry::Asset>();
    const engine::TypeInfo& again = TypeRegistry::Register<Registry::Shader, Registry::Asset>();
    EXPECT_EQ(&again, &info);  // idempotent
    EXPECT_EQ(TypeRegistry::Find("Shader"), &info);
    // The test's namespaces sit inside an unnamed one, which shows up as a part of the full name.
    EXPECT_EQ(TypeRegistry::Find("{anonymous}.Registry.Shader"), &info);
    EXPECT_EQ(TypeRegistry::Find<Registry::Shader>(), &info);
    EXPECT_EQ(TypeRegistry::Find(engine::TypeIdOf<Registry::Shader>()), &info);
    EXPECT_EQ(info.name, "Shader");
    ASSERT_NE(info.base, nullptr);
    // Asset is never registered by itself here. Naming it as a base is enough to make it findable.
    EXPECT_EQ(info.base, TypeRegistry::Find("Asset"));
    EXPECT_TRUE(info.Is(engine::TypeIdOf<Registry::Asset>()));
    // The test follows the chain from derived to base, so it does not hold the other way round.
    EXPECT_FALSE(info.base->Is(engine::TypeIdOf<Registry::Shader>()));

    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);
    // Lookup is case-sensitive.
    EXPECT_EQ(TypeRegistry::Find("shader"), nullptr);
    // Extra is a base of Material in C++, but no registration names it, so the registry does not
    // know it.
    EXPECT_EQ(TypeRegistry::Find<Registry::Extra>(), nullptr);
}

TEST(TypeNameRegistryTest, AmbiguousShortNameFindsByFullNameOnly) {
    using engine::TypeRegistry;
    const auto& ours = TypeRegistry::Register<Registry::Material, Registry::Asset>();
    const auto& theirs = TypeRegistry::Register<OtherRegistry::Material>();
    // With two candidates the lookup returns null and does not pick one.
    EXPECT_EQ(TypeRegistry::Find("Material"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(ours.fullName), &ours);
    EXPECT_EQ(TypeRegistry::Find(theirs.fullName), &theirs);
}

TEST(TypeNameRegistryTest, CreatesInstancesSeenAsTheirBase) {
    using engine::TypeRegistry;
    TypeRegistry::Register<Registry::Material, Registry::Asset>();
    // Looked up by full name, because the short name is ambiguous once both Material types are
    // registered.
    const engine::TypeInfo* info = TypeRegistry::Find("{anonymous}.Registry.Material");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->CanCreate());

    const std::shared_ptr<Registry::Asset> asset = info->CreateAs<Registry::Asset>();
    ASSERT_NE(asset, nullptr);
    // A virtual call through the base pointer. Without the adjustment for the second base it would
    // go through the wrong part of the object.
    EXPECT_EQ(asset->Kind(), "material");
    EXPECT_NE(dynamic_cast<Registry::Material*>(asset.get()), nullptr);
    EXPECT_EQ(info->CreateAs<Registry::Shader>(), nullptr);  // not on its chain
}

TEST(TypeNameRegistryTest, TypesWithoutDefaultConstructionCannotBeCreated) {
    using engine::TypeRegistry;
    const auto& abstractInfo = TypeRegistry::Register<Registry::AbstractAsset>();
    const auto& needsArgument = TypeRegistry::Register<Registry::NeedsArgument>();
    EXPECT_FALSE(abstractInfo.CanCreate());
    EXPECT_FALSE(needsArgument.CanCreate());
    // Creating such a type throws, so callers that cannot be sure should ask CanCreate first.
    EXPECT_THROW(needsArgument.Create(), engine::InvalidOperationException);
}

TEST(TypeNameRegistryTest, LaterRegistrationSuppliesAMissingBase) {
    using engine::TypeRegistry;
    // Local to this test, so no other test can have registered it with a base already.
    struct Late : Registry::Asset {};
    const auto& first = TypeRegistry::Register<Late>();
    EXPECT_EQ(first.base, nullptr);
    // Fills in the base on the existing entry and does not make a new one. The reference taken
    // earlier therefore sees the base too, and creation through Asset starts to work.
    const auto& second = TypeRegistry::Register<Late, Registry::Asset>();
    EXPECT_EQ(&first, &second);
    EXPECT_NE(first.base, nullptr);
    EXPECT_NE(first.CreateAs<Registry::Asset>(), nullptr);
}

}  // namespace
