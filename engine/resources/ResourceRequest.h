#pragma once
// An asynchronous resource load (Resources::LoadAsync): done on a later frame, with the loaded object, or
// none and an error text.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/resources/AsyncOperation.h"

namespace engine {

class ResourceRequest final : public AsyncOperation {
public:
    using Accepts = bool (*)(const Object&);

    // Use Resources::LoadAsync.
    static std::shared_ptr<ResourceRequest> Start(std::string name, TypeId wanted, Accepts accepts);
    ResourceRequest(std::string name, TypeId wanted, Accepts accepts);

    const std::string& Name() const { return name; }
    // The loaded object; none while loading, when absent or when loading failed.
    const std::shared_ptr<Object>& Asset() const { return asset; }
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(asset);
    }
    // Why loading failed (a malformed asset); empty otherwise, also when the resource is simply absent.
    const std::string& Error() const { return error; }

protected:
    void Execute() override;

private:
    std::string name;
    TypeId wanted;
    Accepts accepts;
    std::shared_ptr<Object> asset;
    std::string error;
};

}  // namespace engine
