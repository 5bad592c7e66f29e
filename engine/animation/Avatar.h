#pragma once
// The rig description an animator maps its clips through. Clips here bind by child path, so any avatar fits
// any rig with the same child names; the asset only names the rig and says whether it is humanoid.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Avatar : public Object {
public:
    explicit Avatar(std::string name = "Avatar", bool human = false)
        : Object(std::move(name)), human(human) {}
    bool IsHuman() const { return human; }
    bool IsValid() const { return true; }

private:
    bool human;
};

}  // namespace engine
