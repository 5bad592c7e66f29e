#pragma once
// UTF-8 <-> UTF-16 for strings crossing into Java. Java's own "modified UTF-8" would mangle embedded NULs and
// characters outside the basic plane, so strings always cross as UTF-16; invalid input becomes U+FFFD.

#include <string>
#include <string_view>

namespace engine::android {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace engine::android
