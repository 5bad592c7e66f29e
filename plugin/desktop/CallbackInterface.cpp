/*
 * Builds the callback interface declaration from a table of parameter lists, giving one OnCallback
 * overload per entry.
 */
#include "plugin/desktop/CallbackInterface.h"

namespace vxkit {

using engine::android::JavaKind;
using engine::android::JavaType;

const std::vector<std::vector<JavaType>>& CallbackShapes() {
    // The position of an entry is part of the contract, so an insertion or a swap renumbers the
    // shapes after it. For example, {Int}, which carries the network status, is entry 7 and
    // therefore shape 8. The table is built on the first call and shared afterwards.
    static const std::vector<std::vector<JavaType>> shapes = {
        {},
        {JavaKind::String},
        {JavaKind::String, JavaKind::Boolean},
        {JavaKind::String, JavaKind::Int},
        {JavaKind::String, JavaKind::String},
        {JavaKind::String, JavaKind::String, JavaKind::Boolean, JavaKind::Boolean},
        {JavaKind::Boolean},
        {JavaKind::Int},
        {JavaKind::String, JavaKind::String, JavaKind::String, JavaKind::Int},
        {JavaKind::String, JavaKind::String, JavaKind::Int},
        {JavaKind::String, JavaKind::String, JavaKind::Int, JavaKind::Int},
        {JavaKind::Int, JavaKind::Boolean},
        {JavaKind::StringArray},
        {JavaKind::Int, JavaKind::String, JavaKind::String},
        {JavaKind::Int, JavaKind::String},
        {JavaKind::Int, JavaKind::Int, JavaKind::String},
        {JavaKind::Int, JavaKind::Int, JavaKind::Int, JavaKind::String},
    };
    return shapes;
}

engine::android::DesktopInterface CallbackInterface() {
    engine::android::DesktopInterface declared{std::string(CallbackInterfaceName), {}};
    // The overloads share one name, so the parameter list is all that tells them apart.
    for (const auto& shape : CallbackShapes()) declared.methods.push_back({"OnCallback", shape});
    return declared;
}

}  // namespace vxkit
