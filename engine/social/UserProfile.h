#pragma once
// A player as a social platform shows them, and the signed-in player of this device. Platforms implement
// these; the game reads them through Social::Active()->localUser().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/social/SocialTypes.h"

namespace engine {
class Texture2D;
}

namespace engine::social {

class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
    /// The player's picture; empty when the platform gives none.
    virtual std::shared_ptr<Texture2D> image() const = 0;
};

class ILocalUser : public virtual IUserProfile {
public:
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    /// The same, with the platform's error text on failure.
    virtual void Authenticate(std::function<void(bool, std::string)> callback) = 0;
    virtual void LoadFriends(std::function<void(bool)> callback) = 0;
    virtual std::vector<std::shared_ptr<IUserProfile>> friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

}  // namespace engine::social
