#pragma once
// What the singleton bookkeeping asks of a singleton component.

namespace InternalSingleton {

class ISingletonComponent {
public:
    virtual ~ISingletonComponent() = default;
    // Whether this component takes part in its type's bookkeeping (registers on creation).
    virtual bool IsSingletonObject() const = 0;
};

}  // namespace InternalSingleton
