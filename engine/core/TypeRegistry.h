#pragma once
// Maps type names read at run time (data assets, stored values) back to types.
//
//   TypeRegistry::Register<Molaris::Configuration::Config, engine::Object>();
//   const TypeInfo* info = TypeRegistry::Find("Config");        // or "Molaris.Configuration.Config"
//   std::shared_ptr<engine::Object> asset = info->CreateAs<engine::Object>();
//
// Registration is idempotent. A full name always finds its type; a short name finds a type only while it is
// unambiguous (two registered types both called "Config" are then found by full name only). A full-name match
// wins over a short-name match. Thread-safe; records live for the whole program.

#include "engine/core/TypeName.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

struct TypeInfo {
    std::string_view name;      // short name
    std::string_view fullName;  // with namespaces
    TypeId id;
    // The registered base type, or null. Set by the first registration that names one.
    const TypeInfo* base = nullptr;
    // Makes a default-constructed instance; empty for abstract or not default-constructible types.
    std::function<std::shared_ptr<void>()> factory;
    // Turns a pointer to this type (as void*) into a pointer to `base` (as void*).
    void* (*toBase)(void*) = nullptr;

    bool CanCreate() const { return static_cast<bool>(factory); }

    // Whether this type is `other` or derives from it along the registered base chain.
    bool Is(TypeId other) const;

    // A new instance. Throws InvalidOperationException when the type has no factory.
    std::shared_ptr<void> Create() const;

    // A new instance seen as B. Null when B is not on this type's base chain; throws as Create.
    template <class B>
    std::shared_ptr<B> CreateAs() const {
        if (!Is(TypeIdOf<B>())) return nullptr;
        std::shared_ptr<void> created = Create();
        return std::shared_ptr<B>(created, static_cast<B*>(UpcastTo(created.get(), TypeIdOf<B>())));
    }

    // Converts a pointer to an instance of this type (as void*) along the base chain to `target`; null when
    // `target` is not on the chain.
    void* UpcastTo(void* object, TypeId target) const;
};

class TypeRegistry {
public:
    // Registers T (and Base before it, when given; Base must be a base class of T). Returns T's record.
    template <class T, class Base = void>
    static const TypeInfo& Register() {
        static_assert(!std::is_reference_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T>);
        const TypeInfo* baseInfo = nullptr;
        void* (*toBase)(void*) = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                          "Base must be a base class of T");
            baseInfo = &Register<Base>();
            toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        TypeInfo info;
        info.name = TypeName<T>();
        info.fullName = FullTypeName<T>();
        info.id = TypeIdOf<T>();
        info.base = baseInfo;
        info.toBase = toBase;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.factory = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        }
        return Add(std::move(info));
    }

    // By full name first, then by short name when exactly one registered type has it. Null when unknown.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(TypeId id);
    template <class T>
    static const TypeInfo* Find() {
        return Find(TypeIdOf<T>());
    }

private:
    static const TypeInfo& Add(TypeInfo info);
};

}  // namespace engine
