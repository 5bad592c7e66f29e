/*
 * Keeps one TypeInfo record per type id and finds records by id or name. Add stores and indexes
 * them, and both Find overloads search those indexes under the same mutex. The base links inside
 * the records let Is and UpcastTo climb from a type to its ancestors.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/base/Exceptions.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct RegistryState {
    std::mutex mutex;
    // Records are held by pointer so their addresses survive growth of the vector; the maps and
    // callers keep those addresses.
    std::vector<std::unique_ptr<TypeInfo>> records;
    std::unordered_map<TypeId, TypeInfo*> byId;
    std::unordered_map<std::string_view, std::vector<TypeInfo*>> byFullName;
    std::unordered_map<std::string_view, std::vector<TypeInfo*>> byName;
};

// Created on first use, so registrations from static initialisers find it ready.
RegistryState& State() {
    static RegistryState state;
    return state;
}

const TypeInfo* Unique(const std::unordered_map<std::string_view, std::vector<TypeInfo*>>& map,
                       std::string_view name, bool& ambiguous) {
    auto it = map.find(name);
    if (it == map.end()) return nullptr;
    // Several types share this name, so none is picked; the flag lets the caller tell this from an
    // unknown name.
    if (it->second.size() > 1) {
        ambiguous = true;
        return nullptr;
    }
    return it->second.front();
}

}  // namespace

bool TypeInfo::Is(TypeId other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t->id == other) return true;
    }
    return false;
}

std::shared_ptr<void> TypeInfo::Create() const {
    if (!factory) {
        throw InvalidOperationException("Type " + std::string(fullName) + " cannot be created.");
    }
    return factory();
}

// Applies one toBase step per level, since a base subobject may lie at a different address. For C
// derived from B derived from A, reaching A converts C to B, then B to A. A null object or an
// unrelated target gives nullptr.
void* TypeInfo::UpcastTo(void* object, TypeId target) const {
    void* current = object;
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t->id == target) return current;
        if (t->base == nullptr || current == nullptr) break;
        current = t->toBase(current);
    }
    return nullptr;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    if (auto it = state.byId.find(info.id); it != state.byId.end()) {
        TypeInfo& existing = *it->second;
        // A repeated registration only fills in a missing base, together with its conversion; the
        // rest of the first record stands.
        if (existing.base == nullptr && info.base != nullptr) {
            existing.base = info.base;
            existing.toBase = info.toBase;
        }
        return existing;
    }
    auto& record = state.records.emplace_back(std::make_unique<TypeInfo>(std::move(info)));
    state.byId.emplace(record->id, record.get());
    state.byFullName[record->fullName].push_back(record.get());
    state.byName[record->name].push_back(record.get());
    return *record;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    bool ambiguous = false;
    if (const TypeInfo* info = Unique(state.byFullName, name, ambiguous)) return info;
    // An ambiguous full name ends the search, so the short-name index cannot supply an arbitrary
    // match.
    if (ambiguous) return nullptr;
    return Unique(state.byName, name, ambiguous);
}

const TypeInfo* TypeRegistry::Find(TypeId id) {
    RegistryState& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.byId.find(id);
    return it == state.byId.end() ? nullptr : it->second;
}

}  // namespace engine
