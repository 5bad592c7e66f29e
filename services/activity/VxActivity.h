#pragma once
// The Android activity that hosts the game, as the plug-in's VxActivity class offers it: toasts, native
// dialogs with up to three buttons, the update query, the plug-in's debug switch, and the activity's
// visibility changes.
//
// Visibility: the first subscriber registers one proxy with the plug-in; later ones only join the list,
// and once the list is empty again the next subscriber registers a new proxy. The plug-in calls back on its
// own thread and subscribers may come and go on any thread: the list is a VxAnyThreadEvent, so a subscriber
// removed before a change is not called for it, and removal waits for a call running on the plug-in's
// thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct VxAndroidButtonOnPopup {
    enum class ButtonIndex : std::int32_t { Positive = 0, Negative = 1, Neutral = 2 };

    std::string label;
    std::function<void()> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};

class VxActivity {
public:
    static bool IsNeedUpdate();
    static void SetDebugEnable(bool value);
    static void ShowToast(const std::string& text);
    /// Buttons go into the slot of their index (a later one of the same index wins; other indexes are
    /// skipped); a missing list sends no buttons.
    static void ShowPopup(const std::string& title, const std::string& message, bool isCancelable,
                          const std::optional<std::vector<VxAndroidButtonOnPopup>>& buttons,
                          bool isBoldAcceptButton);

    /// OnChangeVisibleState: true when the activity became visible. Returns the id for removal.
    static std::uint64_t AddChangeVisibleState(std::function<void(bool)> subscriber);
    static void RemoveChangeVisibleState(std::uint64_t id);
    static void InvokeOnChangeVisibleState(bool isVisible);

    /// Forgets every subscriber (tests).
    static void ResetForTests();
};
