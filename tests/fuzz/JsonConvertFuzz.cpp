// Feeds arbitrary text to JsonConvert as every type a converter is registered for, as an untyped value and as
// a record holding converted fields; whatever is read is written again and must read back to the same text.
// Only the errors JsonConvert documents may escape.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "foundation/serialization/JSONSerializedValue.h"
#include "foundation/serialization/JsonConvert.h"

namespace {

struct Holder {
    engine::DateTime at;
    engine::AnimationCurve curve;
    std::vector<engine::Keyframe> keys;
    Serialization::JSONSerializedValue extra;

    template <class V>
    void VisitFields(V& v) {
        v("at", at);
        v("curve", curve);
        v("keys", keys);
        v("extra", extra);
    }
};

template <class T>
void RoundTrip(std::string_view text) {
    T value;
    try {
        value = JsonConvert::DeserializeObject<T>(text);
    } catch (const engine::FormatException&) {
        return;
    } catch (const engine::KeyNotFoundException&) {
        return;
    } catch (const engine::ArgumentOutOfRangeException&) {
        return;  // a date outside the calendar
    }
    const std::string written = JsonConvert::SerializeObject(value);
    const std::string again = JsonConvert::SerializeObject(JsonConvert::DeserializeObject<T>(written));
    if (written != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<engine::DateTime>(text);
    RoundTrip<engine::AnimationCurve>(text);
    RoundTrip<engine::Keyframe>(text);
    RoundTrip<Holder>(text);
    try {
        (void)JsonConvert::DeserializeObject(text, typeid(JsonConvert::Json));
    } catch (const engine::FormatException&) {
    } catch (const engine::KeyNotFoundException&) {
    } catch (const engine::ArgumentOutOfRangeException&) {
    }
    return 0;
}
