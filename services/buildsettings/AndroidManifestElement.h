#pragma once
// A fragment of the Android manifest a service needs, and where it goes (inside the manifest, the
// application or the main activity). The format has numbered placeholders {0}, {1}, … that SetValues fills;
// a value of decimal digits only is written as \uXXXX escapes, so that the manifest keeps it a string
// (Android would read a bare number as an integer).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class AndroidManifestParent : std::int32_t { Manifest = 0, Application = 1, MainActivity = 2 };

class AndroidManifestElement {
public:
    static constexpr std::string_view UNICODE_FORMAT = "\\u{0:X4}";

    AndroidManifestElement() = default;
    AndroidManifestElement(AndroidManifestParent parent, std::string contentFormat)
        : parent(parent), contentFormat(std::move(contentFormat)) {}

    /// Escapes the digit-only values in place and fills the format with them; with no values, logs
    /// "Values is null" and changes nothing.
    void SetValues(std::vector<std::string>& values);

    /// The filled fragment, or the format while nothing was filled.
    const std::string& Content() const { return content.empty() ? contentFormat : content; }
    AndroidManifestParent Parent() const { return parent; }

    /// The escaped form of a digit-only value: "\u" and four hexadecimal digits per non-zero byte of its
    /// UTF-16 little-endian encoding.
    static std::string Escape(std::string_view value);

    template <class V>
    void VisitFields(V& v) {
        v("parent", parent);
        v("contentFormat", contentFormat);
        v("content", content);
    }

private:
    AndroidManifestParent parent = AndroidManifestParent::Manifest;
    std::string contentFormat;
    std::string content;
};
