/*
 * Compares two lists of marked field values by their JSON text and returns the differing ones as
 * records. The header's templates collect the fields, passing each description list through
 * Ordered, and hand two name-to-value lists to Diff. No state is kept between calls.
 */
#include "foundation/serialization/SerializeUtility.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "foundation/debug/CustomDebug.h"

namespace Serialization {

namespace {

void DebugLog(const std::string& text) {
    CustomDebug::Log(text);
}

std::string DisplayText(const JsonConvert::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::vector<engine::FieldDescription> SerializeUtility::Ordered(
    std::vector<engine::FieldDescription> fields) {
    // Listings visit base fields first; the declaring types, in the order first met, run from the deepest
    // base to the object's own type. Deep order is the reverse.
    std::vector<engine::TypeId> declaring;
    for (const auto& field : fields) {
        if (std::find(declaring.begin(), declaring.end(), field.info.declaringType) == declaring.end())
            declaring.push_back(field.info.declaringType);
    }
    std::vector<engine::FieldDescription> ordered;
    ordered.reserve(fields.size());
    for (auto type = declaring.rbegin(); type != declaring.rend(); ++type) {
        // Keeps listing order inside one type: base fields a, b followed by derived c come out as
        // c, a, b.
        for (auto& field : fields) {
            if (field.info.declaringType == *type) ordered.push_back(std::move(field));
        }
    }
    return ordered;
}

void SerializeUtility::ThrowDuplicate(const std::string& name) {
    throw engine::ArgumentException("An item with the same key has already been added. Key: " + name);
}

std::vector<SerializedField> SerializeUtility::Diff(const FieldValues& current,
                                                    const FieldValues& reference) {
    std::vector<SerializedField> changed;
    for (const auto& [name, value] : current) {
        const auto match = std::find_if(reference.begin(), reference.end(),
                                        [&name = name](const auto& entry) { return entry.first == name; });
        // A field present in current alone is skipped, not reported as changed.
        if (match == reference.end()) continue;
        const std::string text = value.dump();
        if (text == match->second.dump()) continue;
        // The record keeps the dumped text, quotes included, because ApplyValue parses it as JSON.
        // The log line shows a string without quotes.
        changed.push_back(SerializedField{name, text});
        DebugLog(name + " : " + DisplayText(value));
    }
    return changed;
}

}  // namespace Serialization
