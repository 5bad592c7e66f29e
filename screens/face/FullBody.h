#pragma once
// A whole-body patient figure of the roster: which of its renderers' material slots are the skin, the hair
// and the lips, whether the patient is male, and the beard and moustache it wears. The menu reads its look
// from here. Materials are read from the renderers' own material lists (their per-renderer copies).

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Molaris::Leveling {

class FullBody : public engine::Behaviour {
public:
    FullBody() = default;
    FullBody(const FullBody&) = default;

    // Set on the template.
    bool isMale = false;
    std::int32_t skinIndex = 0;
    std::int32_t hairIndex = 0;
    std::int32_t lipIndex = 0;
    engine::Ref<engine::Renderer> skin;
    engine::Ref<engine::Renderer> hair;
    engine::Ref<engine::Renderer> lips;
    std::shared_ptr<engine::Material> lipsMaterialOverride;  // when set, it is the patient's lips material
    std::shared_ptr<engine::Mesh> moustacheMesh;
    std::shared_ptr<engine::Mesh> beardMesh;

    bool IsMale() const { return isMale; }
    // The material in the slot of the renderer (none when the renderer or the slot is missing).
    std::shared_ptr<engine::Material> Skin() const;
    std::shared_ptr<engine::Material> Hair() const;
    // lipsMaterialOverride when set, whatever lipIndex says.
    std::shared_ptr<engine::Material> Lips() const;
    const std::shared_ptr<engine::Mesh>& MoustacheMesh() const { return moustacheMesh; }
    const std::shared_ptr<engine::Mesh>& BeardMesh() const { return beardMesh; }
};

}  // namespace Molaris::Leveling
