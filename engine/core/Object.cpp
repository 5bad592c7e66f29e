/*
 * Gives each object its own instance id and anchor, and clears the anchor when the object dies.
 * While a CloneContext is in scope on the thread, copies of reserved originals take the anchors
 * set aside for them, so Reserve must come before the copying. Contexts nest, each restoring the
 * one before it.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::int64_t NextInstanceId() {
    static std::atomic<std::int64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

thread_local CloneContext* CloneContext::active = nullptr;

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : instanceId(NextInstanceId()), name(std::move(name)), anchor(std::make_shared<ObjectAnchor>()) {
    anchor->object = this;
}

Object::Object(const Object& other) : instanceId(NextInstanceId()), name(other.name) {
    if (auto* context = CloneContext::Active()) anchor = context->AnchorForCopyOf(other);
    if (!anchor) anchor = std::make_shared<ObjectAnchor>();
    anchor->object = this;
}

Object::~Object() {
    // The anchor may already be cleared, or hold a later copy of the same original; then it is
    // left alone.
    if (anchor->object == this) anchor->object = nullptr;
}

CloneContext::CloneContext() : previous(active) {
    active = this;
}

CloneContext::~CloneContext() {
    active = previous;
}

void CloneContext::Reserve(const Object& original) {
    map.emplace(original.Anchor().get(), std::make_shared<ObjectAnchor>());
}

std::shared_ptr<ObjectAnchor> CloneContext::AnchorForCopyOf(const Object& original) const {
    auto it = map.find(original.Anchor().get());
    return it == map.end() ? nullptr : it->second;
}

std::shared_ptr<ObjectAnchor> CloneContext::Remap(const std::shared_ptr<ObjectAnchor>& anchor) const {
    if (!anchor) return anchor;
    auto it = map.find(anchor.get());
    return it == map.end() ? anchor : it->second;
}

}  // namespace engine
