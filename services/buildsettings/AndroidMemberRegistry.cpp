/*
 * Keeps one process-wide table from a C++ type to its named methods, properties and constants.
 * Registration fills it through chained calls; the lookups return a pointer into the table, or
 * null when the type or the name is not found. FindConstant alone goes on to base types, while the
 * other two look at the exact type.
 */
#include "services/buildsettings/AndroidMemberRegistry.h"

AndroidMemberRegistry::Members& AndroidMemberRegistry::Members::Method(std::string name,
                                                                       AndroidMemberRegistry::Method body) {
    // Registering a name again replaces the earlier body.
    methods[std::move(name)] = std::move(body);
    return *this;
}

AndroidMemberRegistry::Members& AndroidMemberRegistry::Members::Property(
    std::string name, AndroidMemberRegistry::Property read) {
    properties[std::move(name)] = std::move(read);
    return *this;
}

AndroidMemberRegistry::Members& AndroidMemberRegistry::Members::Constant(std::string name,
                                                                         std::string value) {
    constants[std::move(name)] = std::move(value);
    return *this;
}

std::map<std::type_index, AndroidMemberRegistry::Members>& AndroidMemberRegistry::Table() {
    // Built on first use, so registrations from static initialisers work in whatever order they
    // run. Map nodes do not move, so references from Of stay valid as types are added.
    static std::map<std::type_index, Members> table;
    return table;
}

const AndroidMemberRegistry::Method* AndroidMemberRegistry::FindMethod(std::type_index type,
                                                                       const std::string& name) {
    // Uses find, not operator[], so that a lookup never adds an empty entry and reads stay free of
    // writes.
    auto members = Table().find(type);
    if (members == Table().end()) return nullptr;
    auto found = members->second.methods.find(name);
    return found == members->second.methods.end() ? nullptr : &found->second;
}

const AndroidMemberRegistry::Property* AndroidMemberRegistry::FindProperty(std::type_index type,
                                                                           const std::string& name) {
    auto members = Table().find(type);
    if (members == Table().end()) return nullptr;
    auto found = members->second.properties.find(name);
    return found == members->second.properties.end() ? nullptr : &found->second;
}

const std::string* AndroidMemberRegistry::FindConstant(std::type_index type, const std::string& name) {
    // Bounded by the table's size: a base chain that loops ends there.
    for (std::size_t depth = 0; depth <= Table().size(); ++depth) {
        auto members = Table().find(type);
        if (members == Table().end()) return nullptr;
        auto found = members->second.constants.find(name);
        // The nearest type wins: a constant on the type itself hides one of the same name on its
        // base.
        if (found != members->second.constants.end()) return &found->second;
        if (!members->second.base) return nullptr;
        type = *members->second.base;
    }
    return nullptr;
}
