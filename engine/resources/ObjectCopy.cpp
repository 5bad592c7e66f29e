/*
 * Keeps one process-wide table from dynamic type to copier and copies objects through it. Add
 * fills the table and Copy reads it, both under the table's mutex; a type without an entry copies
 * to null.
 */
#include "engine/resources/ObjectCopy.h"

#include <mutex>
#include <unordered_map>

#include "engine/resources/TextAsset.h"

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::type_index, ObjectCopy::Copier> copiers;
};

Table& T() {
    static Table table;
    return table;
}

}  // namespace

void ObjectCopy::Add(std::type_index type, Copier copier) {
    std::lock_guard lock(T().mutex);
    T().copiers.insert_or_assign(type, std::move(copier));
}

std::shared_ptr<Object> ObjectCopy::Copy(const Object& source) {
    // Runs once, on the first Copy, and must come before the lock below: Register ends in Add,
    // which takes the same non-recursive mutex.
    static const bool builtIns = [] {
        Register<TextAsset>();
        return true;
    }();
    (void)builtIns;
    Copier copier;
    {
        // Held only for the lookup. The copier is taken out by value and called unlocked, so it
        // may itself use Add or Copy.
        std::lock_guard lock(T().mutex);
        const auto it = T().copiers.find(typeid(source));
        if (it == T().copiers.end()) return nullptr;
        copier = it->second;
    }
    return copier(source);
}

}  // namespace engine
