/*
 * Looks up a figure's skin, hair and lips materials by renderer and slot index. All three getters
 * use SlotOf, which returns null instead of throwing for a bad slot; a lips override is returned
 * without looking at the lips renderer.
 */
#include "screens/face/FullBody.h"

namespace Molaris::Leveling {

namespace {

std::shared_ptr<engine::Material> SlotOf(engine::Renderer* renderer, std::int32_t index) {
    if (!renderer || index < 0) return nullptr;
    const auto& materials = renderer->Materials();
    return static_cast<std::size_t>(index) < materials.size() ? materials[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

}  // namespace

std::shared_ptr<engine::Material> FullBody::Skin() const {
    return SlotOf(skin, skinIndex);
}

std::shared_ptr<engine::Material> FullBody::Hair() const {
    return SlotOf(hair, hairIndex);
}

std::shared_ptr<engine::Material> FullBody::Lips() const {
    return lipsMaterialOverride ? lipsMaterialOverride : SlotOf(lips, lipIndex);
}

}  // namespace Molaris::Leveling
