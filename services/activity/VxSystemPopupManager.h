#pragma once
// System popups through a localisation manager. Every show and hide operation needs Initialize first and
// fails with InvalidOperationException otherwise; on Android they then do nothing else (the platform has
// no such native dialogs). The text and callback helpers serve platforms whose native dialog reports a
// press back by name.

#include <functional>
#include <map>
#include <string>
#include <string_view>

class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual std::string LocalizedStringOrSource(const std::string& source) = 0;
};

class VxSystemPopupManager {
public:
    static constexpr std::string_view NoLocalizationManagerText =
        "VxSystemPopupManager: You need to Initialize() it first!";

    /// The first call stores the manager (which must outlive its use); later calls change nothing.
    static void Initialize(ILocalizationManager* manager);
    static void ShowPopupWithoutButtons(const std::string& title, const std::string& message);
    static void HidePopupWithoutButtons();
    static void ShowPopUp(const std::string& title, const std::string& message,
                          const std::string& buttonTitle, std::function<void()> callback);
    static void ShowPopUpWithTwoButtons(const std::string& title, const std::string& message,
                                        const std::string& firstButtonTitle,
                                        const std::string& secondButtonTitle,
                                        std::function<void()> firstButtonCallback,
                                        std::function<void()> secondButtonCallback, bool isVerticalLayout);

    /// "" for an empty text, else the localised text (or the text itself without a manager).
    static std::string CheckText(const std::string& value);
    /// "" for a missing callback, else a new GUID under which it is kept until pressed.
    static std::string CheckCallback(std::function<void()> callback);
    /// A press reported by name: runs and forgets the callback; an empty or unknown name is ignored.
    static void PopUpManagerCallback(const std::string& callbackName);

    static void ResetForTests();
};
