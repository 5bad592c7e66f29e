/*
 * Keeps the declared methods and fields in order of declaration and searches them linearly. Both
 * Static and StaticField return the class itself, so declarations can be chained.
 */
#include "engine/platform/android/desktop/DesktopClass.h"

namespace engine::android {

DesktopClass& DesktopClass::Static(std::string method, std::vector<JavaType> parameters, JavaType result,
                                   Body body) {
    methods.push_back({std::move(method), std::move(parameters), std::move(result), std::move(body)});
    return *this;
}

DesktopClass& DesktopClass::StaticField(std::string field, JavaValue value) {
    fields.push_back({std::move(field), std::move(value)});
    return *this;
}

const DesktopClass::Method* DesktopClass::Find(std::string_view method, const std::vector<JavaValue>& args,
                                               const JavaType& result) const {
    for (const auto& candidate : methods) {
        // The result type takes part in the match, so methods differing only in result stay
        // distinct; among identical declarations the first wins. The returned pointer goes into
        // the vector and holds only until another method is declared.
        if (candidate.name == method && candidate.result == result &&
            ArgumentsFit(candidate.parameters, args))
            return &candidate;
    }
    return nullptr;
}

const DesktopClass::Field* DesktopClass::FindField(std::string_view field, const JavaType& type) const {
    for (const auto& candidate : fields) {
        if (candidate.name == field && candidate.value.Type() == type) return &candidate;
    }
    return nullptr;
}

bool ArgumentsFit(const std::vector<JavaType>& parameters, const std::vector<JavaValue>& args) {
    if (parameters.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Type equality includes the interface name, so a proxy of another interface does not fit.
        if (!(args[i].Type() == parameters[i])) return false;
    }
    return true;
}

}  // namespace engine::android
