/*
 * Holds the process-wide registries of converters and named types behind one reader-writer lock.
 * Registration validates its argument, wraps it in an immutable shared object and then stores it
 * under the exclusive lock; lookups take the shared lock and hand out a shared_ptr copy. A caller
 * can therefore go on using an entry after the lock is released, even if it is replaced or removed
 * meanwhile.
 */
#include "engine/resources/JsonConverters.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// The converters sit in a vector, searched linearly, because Types() reports them in registration
// order; the named types need no order and use hash maps.
struct Tables {
    std::shared_mutex mutex;
    std::vector<std::pair<std::type_index, std::shared_ptr<const JsonConverter>>> converters;
    std::unordered_map<std::string, std::shared_ptr<const JsonNamedType>> namedByName;
    std::unordered_map<std::type_index, std::shared_ptr<const JsonNamedType>> namedByType;
};

// Built on first use, so registrations made during static initialisation of other source files
// find the tables ready. The language makes this first construction thread-safe.
Tables& T() {
    static Tables tables;
    return tables;
}

}  // namespace

void JsonConverters::Add(std::type_index type, JsonConverter converter) {
    // Checked up front so that code fetching a converter can call either function without testing
    // it.
    if (!converter.write || !converter.read) {
        throw ArgumentException("JsonConverters: a converter needs both a writer and a reader", "converter");
    }
    auto shared = std::make_shared<const JsonConverter>(std::move(converter));
    std::unique_lock lock(T().mutex);
    auto& list = T().converters;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == type; });
    if (it != list.end()) {
        // Replacing in place keeps the type's original position: after adding A, B and A again,
        // the order is still A, B.
        it->second = std::move(shared);
    } else {
        list.emplace_back(type, std::move(shared));
    }
}

bool JsonConverters::Remove(std::type_index type) {
    std::unique_lock lock(T().mutex);
    auto& list = T().converters;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == type; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

std::shared_ptr<const JsonConverter> JsonConverters::Find(std::type_index type) {
    std::shared_lock lock(T().mutex);
    for (const auto& [key, converter] : T().converters) {
        if (key == type) return converter;
    }
    return nullptr;
}

std::shared_ptr<const JsonConverter> JsonConverters::Find(std::string_view typeName) {
    // Converters may have no type name, and an empty search text would match the first of those.
    if (typeName.empty()) return nullptr;
    std::shared_lock lock(T().mutex);
    for (const auto& [key, converter] : T().converters) {
        // When two converters carry the same name, the one registered earlier wins.
        if (converter->typeName == typeName) return converter;
    }
    return nullptr;
}

std::vector<std::type_index> JsonConverters::Types() {
    std::shared_lock lock(T().mutex);
    std::vector<std::type_index> types;
    for (const auto& entry : T().converters) types.push_back(entry.first);
    return types;
}

void JsonConverters::AddNamedType(JsonNamedType type) {
    if (type.fullName.empty() || !type.read || !type.write) {
        throw ArgumentException("JsonConverters: a named type needs a name, a reader and a writer", "type");
    }
    auto shared = std::make_shared<const JsonNamedType>(std::move(type));
    std::unique_lock lock(T().mutex);
    // Both maps point at the same object, so a lookup by name and one by type give the same reader
    // and writer.
    T().namedByName.insert_or_assign(shared->fullName, shared);
    T().namedByType.insert_or_assign(shared->type, shared);
}

std::shared_ptr<const JsonNamedType> JsonConverters::FindNamedType(std::string_view fullName) {
    std::shared_lock lock(T().mutex);
    // The map is keyed by std::string, so the view is copied for the search.
    const auto it = T().namedByName.find(std::string(fullName));
    return it == T().namedByName.end() ? nullptr : it->second;
}

std::shared_ptr<const JsonNamedType> JsonConverters::FindNamedType(std::type_index type) {
    std::shared_lock lock(T().mutex);
    const auto it = T().namedByType.find(type);
    return it == T().namedByType.end() ? nullptr : it->second;
}

}  // namespace engine
