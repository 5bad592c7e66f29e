#pragma once
// One-shot callbacks kept under string keys: whoever waits for a keyed result adds a callback, and the first
// Call with that key runs them all once and forgets them.
//
// Call runs a snapshot of the key's callbacks, so a callback may add to (or remove) the same key while it
// runs; callbacks added during the call are kept for the next Call. When a callback throws, the rest of the
// snapshot is skipped, nothing is removed and the error propagates. Callbacks are compared by identity
// (engine::Delegate), so adding the same one twice keeps one. Main thread only.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

template <class T>
class CallbackCache {
public:
    using Callback = engine::Delegate<void(T)>;

    void AddCallback(const std::string& key, Callback callback) {
        auto& list = callbacks[key];
        if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(std::move(callback));
    }

    // Runs every callback of `key` in insertion order with `arg` and drops them; false when the key is
    // absent.
    bool Call(const std::string& key, const T& arg) {
        const auto it = callbacks.find(key);
        if (it == callbacks.end()) return false;
        const std::vector<Callback> snapshot = it->second;
        for (const Callback& callback : snapshot) {
            if (callback) callback(arg);
        }
        const auto after = callbacks.find(key);
        if (after != callbacks.end()) {
            auto& list = after->second;
            std::erase_if(list, [&](const Callback& callback) {
                return std::find(snapshot.begin(), snapshot.end(), callback) != snapshot.end();
            });
            if (list.empty()) callbacks.erase(after);
        }
        return true;
    }

    bool DoesCallersExist(const std::string& key) const { return callbacks.contains(key); }
    void RemoveAll(const std::string& key) { callbacks.erase(key); }

private:
    std::map<std::string, std::vector<Callback>> callbacks;
};
