/*
 * Provides record and asset types for the tests, covering numbers, enums, strings, lists, nested
 * records and references to other resources. Each type lists its fields through VisitFields, and
 * the names given there are the JSON keys. The order of those calls is the order in which visitors
 * see the fields.
 */
#pragma once
// Data asset types shaped like the game's tuning asset, for the resource and JSON binding tests.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/TextAsset.h"

namespace engine::testing {

// The path starts from a source directory set by the build, so the tests do not depend on the
// working directory.
inline std::filesystem::path FixtureData() {
    return std::filesystem::path(MOLARIS_SOURCE_DIR) / "tests/engine/resources/data";
}

// The numbers are part of the stored form, since JSON holds the value and not the name;
// renumbering would change what existing data means.
enum class ToolKind : std::int32_t { Cleaner = 0, Filler = 1, Drill = 2, Forceps = 3 };

struct Limits {
    ToolKind type = ToolKind::Cleaner;
    Vector2 angle;
    // The braces zero both elements, which a plain std::array member would leave uninitialised.
    std::array<float, 2> vertical{};

    template <class V>
    void VisitFields(V& v) {
        v("type", type);
        v("angle", angle);
        v("vertical", vertical);
    }
};

struct InputPart {
    float speed = 1;
    std::int32_t zone = 70;
    bool flag = false;
    double precise = 0;
    std::string label;
    std::vector<Limits> limits;

    template <class V>
    void VisitFields(V& v) {
        v("speed", speed);
        v("zone", zone);
        v("flag", flag);
        v("precise", precise);
        v("label", label);
        v("limits", limits);
    }
};

class TestConfig : public ScriptableObject {
public:
    float pullTime = 0;
    float cutPercent = 0.95f;
    InputPart input;
    // Stored in JSON as the name of another resource, and loaded through Resources when the config
    // is read.
    std::shared_ptr<TextAsset> notes;
    Color tint;
    Quaternion rotation;

    template <class V>
    void VisitFields(V& v) {
        v("pullTime", pullTime);
        v("cutPercent", cutPercent);
        v("input", input);
        v("notes", notes);
        v("tint", tint);
        v("rotation", rotation);
    }
};

class AudioSettings : public ScriptableObject {
public:
    float volume = 1;
    // True by default, so reading false proves that the value came from the file.
    bool muted = true;

    template <class V>
    void VisitFields(V& v) {
        v("volume", volume);
        v("muted", muted);
    }
};

// A record that cannot be changed, listed by a free function.
struct External {
    int a = 1;
    std::string b = "b";
};
// Being in the same namespace as External, this is found by argument-dependent lookup without a
// member function in the struct.
template <class V>
void VisitFields(V& v, External& e) {
    v("a", e.a);
    v("b", e.b);
}

}  // namespace engine::testing
