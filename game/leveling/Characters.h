#pragma once
// The roster of patients (a data asset): one template per patient, each a prefab whose root carries the
// patient's FullBody.
//
// JSON form ("Characters.json"):  { "all": ["Patients/Anna", "Patients/Boris"] }  (registered prefab names)

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/resources/ScriptableObject.h"

namespace Molaris::Leveling {

class Characters : public engine::ScriptableObject {
public:
    std::vector<std::shared_ptr<engine::Prefab>> all;

    const std::vector<std::shared_ptr<engine::Prefab>>& All() const { return all; }

    template <class V>
    void VisitFields(V& v) {
        v("all", all);
    }
};

}  // namespace Molaris::Leveling
