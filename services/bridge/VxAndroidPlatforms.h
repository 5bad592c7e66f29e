#pragma once
// The Android store platforms a build is made for.

#include <cstdint>

enum class VxAndroidPlatforms : std::int32_t { Android = 0, Amazon = 1 };
