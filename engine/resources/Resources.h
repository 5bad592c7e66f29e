#pragma once
// Built-in resources by name, from the folder Application::DataPath() + "/Resources" (settable for tests):
//
//   - objects registered by content code under a name: prefabs, materials… (Register, RegisterPrefab, or a
//     factory run on first load);
//   - JSON data assets, "<name>.json", decoded into a registered data type (RegisterDataType<T>, or
//   implicitly
//     by Load<T> for a visitable data type T). The file may name its type in a "$type" member (short or full
//     type name); it must then be T or derive from it;
//   - textures, "<name>.png" (or .jpg, .jpeg) as Texture2D; an image that cannot be decoded throws
//     FormatException naming the file;
//   - text assets, "<name>.txt", ".json", ".csv", ".xml" or ".bytes" (TextAsset).
//
// Load returns the same object for the same name until it is unloaded; none when nothing of a matching type
// has that name. A name that would leave the folder is refused (an error is logged, none is returned). A
// malformed JSON asset throws FormatException naming the file and the line/column or the field; no
// half-filled object is ever returned. Loaded objects are named after the last segment of their name.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/ObjectCopy.h"
#include "engine/resources/ResourceRequest.h"

namespace engine {

class Resources {
public:
    using Accepts = bool (*)(const Object&);
    using Decoder = std::function<std::shared_ptr<Object>(const Json&, const std::string& file)>;
    using Factory = std::function<std::shared_ptr<Object>()>;

    // The resources folder; SetRoot("") goes back to the default.
    static std::string Root();
    static void SetRoot(std::string path);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view name);
    // Any kind of object (registered, data asset with a "$type", texture or text, in that order).
    static std::shared_ptr<Object> Load(std::string_view name) { return Load<Object>(name); }
    // Like Load<T>, but a resource of another type under the name throws InvalidCastException instead of
    // reading as none. None only when nothing has the name.
    template <class T>
    static std::shared_ptr<T> LoadExact(std::string_view name);

    // Loads on a later frame (see AsyncOperation); the request holds the result or the error text.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view name);

    // Forgets a loaded object: the next Load makes a new one. Holders of the old one keep it.
    static void UnloadAsset(const Object* asset);
    // Forgets every loaded object nobody else holds; returns how many.
    static std::size_t UnloadUnusedAssets();
    // The name an object was loaded under, or "".
    static std::string NameOf(const Object* asset);

    template <class T>
    static void RegisterDataType();
    static void Register(std::string name, std::shared_ptr<Object> asset);
    static void RegisterFactory(std::string name, Factory factory);
    static void RegisterPrefab(std::string name, std::shared_ptr<Prefab> prefab) {
        Register(std::move(name), std::move(prefab));
    }
    static void RegisterPrefab(std::string name, std::function<std::shared_ptr<Prefab>()> factory) {
        RegisterFactory(std::move(name),
                        [f = std::move(factory)]() -> std::shared_ptr<Object> { return f(); });
    }
    static bool Unregister(std::string_view name);
    // For tests: drop every loaded object, or every registration (data types stay registered).
    static void ClearCache();
    static void ClearRegistrations();

    // ---- used by the templates ----
    static std::shared_ptr<Object> LoadObject(std::string_view name, TypeId wanted, Accepts accepts);
    static void AddDecoder(TypeId type, Decoder decoder);
    [[noreturn]] static void ThrowInvalidCast(std::string_view name, const Object& found,
                                              std::string_view wanted);

private:
    template <class T>
    static bool IsOfType(const Object& object) {
        if constexpr (std::is_same_v<T, Object>) {
            (void)object;
            return true;
        } else {
            return dynamic_cast<const T*>(&object) != nullptr;
        }
    }
    template <class T>
    static constexpr bool IsDataType =
        std::is_base_of_v<Object, T>&& Visitable<T>&& std::is_default_constructible_v<T> &&
        !std::is_abstract_v<T>;
};

template <class T>
void Resources::RegisterDataType() {
    static_assert(IsDataType<T>, "a data asset type is a default-constructible, visitable engine object");
    TypeRegistry::Register<T, Object>();
    if constexpr (std::is_copy_constructible_v<T>) ObjectCopy::Register<T>();
    AddDecoder(TypeIdOf<T>(), [](const Json& json, const std::string& file) -> std::shared_ptr<Object> {
        auto object = std::make_shared<T>();
        JsonFieldReader::Read(json, *object, file);
        return object;
    });
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view name) {
    if constexpr (std::is_same_v<T, GameObject>) {
        // A prefab's root object, sharing the prefab's lifetime.
        auto prefab = Load<Prefab>(name);
        return prefab ? std::shared_ptr<GameObject>(prefab, prefab->Root()) : nullptr;
    } else {
        static_assert(std::is_base_of_v<Object, T>, "resources are engine objects");
        if constexpr (IsDataType<T>) RegisterDataType<T>();
        return std::dynamic_pointer_cast<T>(LoadObject(name, TypeIdOf<T>(), &IsOfType<T>));
    }
}

template <class T>
std::shared_ptr<T> Resources::LoadExact(std::string_view name) {
    if (auto typed = Load<T>(name)) return typed;
    if (auto other = Load<Object>(name)) ThrowInvalidCast(name, *other, FullTypeName<T>());
    return nullptr;
}

template <class T>
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view name) {
    static_assert(!std::is_same_v<T, GameObject>, "load prefabs asynchronously as Prefab");
    if constexpr (IsDataType<T>) RegisterDataType<T>();
    return ResourceRequest::Start(std::string(name), TypeIdOf<T>(), &IsOfType<T>);
}

}  // namespace engine
