#pragma once
// What a field listing may say about one field besides its name: the type that declares it, whether it is
// kept out of storage, and the markers (plain-data attributes) it carries.
//
//   v("speed", speed, engine::FieldInfo::Of<Tool>().Mark(RangeMarker{0, 5}));
//   v("cache", cache, engine::FieldInfo::Of<Tool>().NotSerialized());
//
// A visitor that takes (name, field, const FieldInfo&) receives it; a visitor that takes only (name, field)
// never sees fields marked not to be serialised (see VisitFieldsOf in engine/core/Fields.h). A field listed
// without a FieldInfo has an empty declaring type and no markers.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

// Base of the marker types; markers are matched by dynamic type, so a marker derived from another one also
// counts as the base marker.
struct FieldMarker {
    virtual ~FieldMarker() = default;
};

struct FieldInfo {
    TypeId declaringType;
    bool notSerialized = false;
    std::vector<std::shared_ptr<const FieldMarker>> markers;

    template <class Declaring>
    static FieldInfo Of() {
        FieldInfo info;
        info.declaringType = TypeIdOf<Declaring>();
        return info;
    }

    FieldInfo NotSerialized() const {
        FieldInfo copy = *this;
        copy.notSerialized = true;
        return copy;
    }

    template <class M>
    requires std::is_base_of_v<FieldMarker, M> FieldInfo Mark(M marker)
    const {
        FieldInfo copy = *this;
        copy.markers.push_back(std::make_shared<const M>(std::move(marker)));
        return copy;
    }

    // The first marker of type M (or derived from it), or null.
    template <class M>
    const M* Find() const {
        for (const auto& marker : markers) {
            if (const auto* typed = dynamic_cast<const M*>(marker.get())) return typed;
        }
        return nullptr;
    }
    template <class M>
    bool Has() const {
        return Find<M>() != nullptr;
    }
};

}  // namespace engine
