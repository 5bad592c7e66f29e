#pragma once
// The members the Android build tooling looks up by name on a settings type: public methods and properties,
// and non-public constants (such as a service's DEPENDENCIES_GRADLE_ELEMENTS). C++ has no reflection, so
// each type registers what the tooling may find; a type may name its base, whose members it inherits.
//
//   AndroidMemberRegistry::Of<VxAppsflyerSettings>().Constant("DEPENDENCIES_GRADLE_ELEMENTS", text);
//
// Registration happens once at start-up, before the tooling reads; reads are const and may come from any
// thread.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

class AndroidMemberRegistry {
public:
    using Method = std::function<std::any(const std::vector<std::any>& parameters)>;
    using Property = std::function<std::any()>;

    class Members {
    public:
        Members& Method(std::string name, AndroidMemberRegistry::Method body);
        Members& Property(std::string name, AndroidMemberRegistry::Property read);
        Members& Constant(std::string name, std::string value);
        template <class Base>
        Members& InheritsFrom() {
            base = std::type_index(typeid(Base));
            return *this;
        }

    private:
        friend class AndroidMemberRegistry;
        std::map<std::string, AndroidMemberRegistry::Method> methods;
        std::map<std::string, AndroidMemberRegistry::Property> properties;
        std::map<std::string, std::string> constants;
        std::optional<std::type_index> base;
    };

    template <class T>
    static Members& Of() {
        return Table()[std::type_index(typeid(T))];
    }

    static const AndroidMemberRegistry::Method* FindMethod(std::type_index type, const std::string& name);
    static const AndroidMemberRegistry::Property* FindProperty(std::type_index type, const std::string& name);
    /// Searches the type, then its bases.
    static const std::string* FindConstant(std::type_index type, const std::string& name);

private:
    static std::map<std::type_index, Members>& Table();
};
