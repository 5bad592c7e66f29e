#pragma once
// Implemented by components of pooled objects that reset themselves when taken out of or put back in a pool.
//
// On a take, OnCreateFromPool reaches the object's components and those of its active descendants, then OnPop
// reaches the object's own components; a give-back does the same with OnReturnToPool and OnPush.

class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    virtual void OnCreateFromPool() = 0;
    virtual void OnReturnToPool() = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};
