// The camera tool built through the menu, the preset saving component and its aliases, the storage's
// fallback and type check, and the two layout components.

#include <gtest/gtest.h>

#include <memory>

#include "../DevMenuFixture.h"
#include "devmenu/BaseDevContent.h"
#include "devmenu/camera/AnchorResizeHandle.h"
#include "devmenu/camera/Box2dColliderScaler.h"
#include "devmenu/camera/StaticCameraPresets.h"
#include "devmenu/camera/StaticCameraPresetsStorage.h"
#include "devmenu/camera/UICameraUtilsWidget.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiObject.h"

namespace devmenu_testing {
namespace {

using DevMenu::CameraPreset;
using DevMenu::StaticCameraPresets;
using DevMenu::StaticCameraPresetsStorage;
using DevMenu::UICameraUtilsWidget;
using engine::Vector3;

// Sets the alias alone, so the other fields keep the defaults of CameraPreset. That is enough for
// tests that look only at names.
CameraPreset Named(const char* alias) {
    CameraPreset preset;
    preset.alias = alias;
    return preset;
}

class CameraContent : public DevMenu::BaseDevContent {
public:
    CameraContent() { AddStaticCameraPresetsWidget(); }
};

class CameraUtilsTest : public DevMenuTest {
protected:
    // The storage member is built before this body runs, so it can be registered here.
    // Registration has to come before Build, because the view lists its presets from the storage
    // found under this path.
    CameraUtilsTest() { engine::Resources::Register(StaticCameraPresetsStorage::kResourcePath, storage); }

    // Fill Presets() before calling this: the preset dropdown already holds its options when the
    // view is handed back. Cameras can wait, since they are looked up only when a test enumerates
    // them.
    UICameraUtilsWidget* Build() {
        DevMenu::DevMenuManager::Initialize(std::make_shared<CameraContent>());
        Open();
        return Views<UICameraUtilsWidget>().back();
    }
    // Rows are hidden as a whole, so the flag to read is on the control's parent object, not on
    // the control. ActiveSelf is that object's own flag and says nothing about objects further up.
    static bool Shown(const engine::Component* control) {
        return control->GetGameObject()->ParentObject()->ActiveSelf();
    }
    engine::Camera* MakeCamera(const char* name, Vector3 at) {
        auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->GetTransform()->SetPosition(at);
        return camera;
    }
    std::vector<CameraPreset>& Presets() { return storage->EditableCameraPresets(); }

    std::shared_ptr<StaticCameraPresetsStorage> storage = std::make_shared<StaticCameraPresetsStorage>();
};

TEST_F(CameraUtilsTest, PresetsAreListedByAliasOrNumberAndCameraControlsWaitForTheListing) {
    // The middle preset has no alias, so its option falls back to its position counted from one:
    // index 1 becomes "Preset #2".
    Presets() = {Named("Wide"), CameraPreset{}, Named("Close")};
    auto* view = Build();
    std::vector<std::string> names;
    for (const auto& option : view->presetsDropdown->Options()) names.push_back(option.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Wide", "Preset #2", "Close"}));
    EXPECT_FALSE(Shown(view->presetsDropdown.Get()));
    EXPECT_FALSE(Shown(view->cameraSizeSlider.Get()));
    EXPECT_TRUE(Shown(view->enumerateCamerasButton.Get()));
}

TEST_F(CameraUtilsTest, WithNoCameraTheCameraDropdownIsHiddenAndNothingElseShows) {
    auto* view = Build();
    Tap(view->enumerateCamerasButton.Get());
    EXPECT_FALSE(Shown(view->cameraDropdown.Get()));
    EXPECT_FALSE(Shown(view->cameraSizeSlider.Get()));
    EXPECT_EQ(view->SelectedCamera(), nullptr);
}

TEST_F(CameraUtilsTest, ChoosingACameraOutsideTheSliderRangeLeavesItAsItWas) {
    engine::Camera* camera = MakeCamera("Wide lens", {0, 0, 0});
    camera->SetFieldOfView(150.0f);  // above the size slider's range
    auto* view = Build();
    Tap(view->enumerateCamerasButton.Get());
    ASSERT_EQ(view->SelectedCamera(), camera);
    // Choosing a camera sets the sliders up from its values. 150 does not fit the size slider, and
    // the limited value must not travel back into the camera through the slider's change event.
    EXPECT_EQ(camera->FieldOfView(), 150.0f);
    EXPECT_EQ(view->cameraDistanceLabel->GetText(), "0");
    EXPECT_TRUE(Shown(view->cameraSizeSlider.Get()));
    EXPECT_FALSE(Shown(view->presetsDropdown.Get())) << "no presets";
}

TEST_F(CameraUtilsTest, SizeGoesToTheProjectionsOwnSizeAndDistanceCountsFromWhereTheCameraWasChosen) {
    engine::Camera* camera = MakeCamera("Main", {1, 2, 3});
    auto* view = Build();
    view->OnEnumerateCamerasClick();
    view->cameraSizeSlider->SetValue(45.0f);
    EXPECT_EQ(camera->FieldOfView(), 45.0f);
    EXPECT_EQ(view->cameraSizeLabel->GetText(), "45.0");
    // The same slider now feeds the other size. 7 lands in the orthographic size, while the field
    // of view keeps the 45 written before the switch.
    camera->SetOrthographic(true);
    view->cameraSizeSlider->SetValue(7.0f);
    EXPECT_EQ(camera->OrthographicSize(), 7.0f);
    EXPECT_EQ(camera->FieldOfView(), 45.0f);

    // Two moves in a row tell an absolute offset from an accumulated one. Measured from the
    // starting point (1, 2, 3), the second move ends one unit behind it; added to the first, it
    // would end one unit in front (2 - 1 = 1).
    view->cameraDistanceSlider->SetValue(2.0f);
    view->cameraDistanceSlider->SetValue(-1.0f);
    const Vector3 expected = Vector3(1, 2, 3) - camera->GetTransform()->Forward();
    EXPECT_NEAR((camera->GetTransform()->Position() - expected).Magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(view->cameraDistanceLabel->GetText(), "-1.0");
}

TEST_F(CameraUtilsTest, ApplyingAPresetSetsProjectionSizeAndPoseAndBeforeChoosingUsesTheShownEntry) {
    // The two presets differ in projection, size and position, so applying the second one after
    // the first shows each of these being overwritten. The first also turns the camera by 90
    // degrees about y.
    Presets() = {CameraPreset{.position = {5, 0, 0},
                              .rotation = {0, 90, 0},
                              .isOrthographic = true,
                              .cameraSize = 4.0f,
                              .alias = "Side"},
                 CameraPreset{.position = {0, 9, 0},
                              .rotation = {0, 0, 0},
                              .isOrthographic = false,
                              .cameraSize = 30.0f,
                              .alias = "Top"}};
    engine::Camera* camera = MakeCamera("Main", {0, 0, 0});
    auto* view = Build();
    view->OnEnumerateCamerasClick();
    EXPECT_TRUE(Shown(view->applyPresetButton.Get()));
    runner.Step();                       // lays the shown rows out
    Tap(view->applyPresetButton.Get());  // dropdown untouched: its first entry
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->OrthographicSize(), 4.0f);
    EXPECT_NEAR((camera->GetTransform()->Position() - Vector3(5, 0, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(camera->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);

    view->presetsDropdown->SetValue(1);
    view->OnApplyPreset();
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_EQ(camera->FieldOfView(), 30.0f);
    EXPECT_NEAR((camera->GetTransform()->Position() - Vector3(0, 9, 0)).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(CameraUtilsTest, ACameraDestroyedAfterListingIsLeftAloneByTheControls) {
    engine::Camera* camera = MakeCamera("Gone", {0, 0, 0});
    Presets() = {Named("A")};
    auto* view = Build();
    view->OnEnumerateCamerasClick();
    // The camera goes away at once, while the view still has it in its list. Each call below
    // therefore meets a dead entry and has to leave it alone without failing.
    engine::DestroyImmediate(camera->GetGameObject());
    view->cameraSizeSlider->SetValue(10.0f);
    view->cameraDistanceSlider->SetValue(1.0f);
    view->OnApplyPreset();
    // Index 0 is the destroyed camera's place in the list, so choosing it again must give no
    // selection.
    view->OnCameraChanged(0);
    EXPECT_EQ(view->SelectedCamera(), nullptr);
}

TEST_F(CameraUtilsTest, SavingAppendsThePoseWithAUniqueAliasAndRelistsOncePerSave) {
    engine::Camera* camera = MakeCamera("Main", {1, 1, 1});
    auto* saver = camera->GetGameObject()->AddComponent<StaticCameraPresets>();
    auto* view = Build();
    view->OnEnumerateCamerasClick();
    view->OnEnumerateCamerasClick();  // listing twice must not attach twice
    int relisted = 0;
    // The handler writes to relisted by reference. The subscription is declared after the counter
    // and so is destroyed before it.
    auto counting = saver->OnPresetSaved().Add([&] { ++relisted; });
    saver->aliasEditor = "Top";
    // The first save finds the name free and keeps "Top". The second meets "Top" and becomes "Top
    // 1". The third meets "Top", then "Top 1", and ends as "Top 2".
    for (int i = 0; i < 3; ++i) saver->Save();
    saver->aliasEditor = "";
    // An empty alias is stored as it is, with no number added. Only the dropdown gives it a name,
    // "Preset #4" for index 3.
    saver->Save();
    ASSERT_EQ(Presets().size(), 4u);
    EXPECT_EQ(Presets()[0].alias, "Top");
    EXPECT_EQ(Presets()[1].alias, "Top 1");
    EXPECT_EQ(Presets()[2].alias, "Top 2");
    EXPECT_EQ(Presets()[3].alias, "");
    EXPECT_EQ(Presets()[0].cameraSize, camera->FieldOfView());
    EXPECT_EQ(Presets()[0].position, Vector3(1, 1, 1));
    EXPECT_EQ(relisted, 4);
    // No further enumeration has been asked for since the saves, so these options come from the
    // view reacting to the saved event. The row was empty of presets before and appears for the
    // same reason.
    ASSERT_EQ(view->presetsDropdown->Options().size(), 4u);
    EXPECT_EQ(view->presetsDropdown->Options()[3].text, "Preset #4");
    EXPECT_TRUE(Shown(view->presetsDropdown.Get()));
}

TEST_F(CameraUtilsTest, AliasUniquenessIsOnePassInListOrder) {
    // The candidate is compared with each entry once, from front to back. "Top 1" is passed while
    // the candidate is still "Top"; the next entry matches and turns it into "Top 1", and the pass
    // ends there.
    Presets() = {Named("Top 1"), Named("Top")};
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias("Top"), "Top 1");
    // In this order the first entry turns the candidate into "Top 1", and the second then matches
    // and turns it into "Top 2".
    Presets() = {Named("Top"), Named("Top 1")};
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias("Top"), "Top 2");
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias("Side"), "Side");
}

TEST(CameraPresetsStorageTest, WithoutTheResourceTheListIsEmptyAndAnotherTypeIsATypeError) {
    // Registrations and cache outlive a single test, so both are emptied first. Otherwise a
    // storage left by an earlier test could be found here.
    engine::Resources::ClearRegistrations();
    engine::Resources::ClearCache();
    {
        engine::HeadlessRunner runner;
        engine::ScopedLogCapture log;
        EXPECT_TRUE(StaticCameraPresetsStorage::Instance()->CameraPresets().empty());
        // Falling back to an empty list is silent for this storage.
        EXPECT_TRUE(log.Entries().empty());
    }
    // A resource is now present under the path but is of another type. That must be reported as an
    // exception and not be taken for a missing resource.
    engine::Resources::Register(StaticCameraPresetsStorage::kResourcePath,
                                std::make_shared<engine::Material>());
    {
        engine::HeadlessRunner runner;  // a new run looks for the resource again
        EXPECT_THROW(StaticCameraPresetsStorage::Instance(), engine::InvalidCastException);
    }
    // Takes the material away again, so that later tests do not find it under the camera storage's
    // path.
    engine::Resources::ClearRegistrations();
    engine::Resources::ClearCache();
}

TEST(CameraLayoutTest, TheColliderFollowsTheRectangleAndTheHandleMovesTheLowerAnchor) {
    engine::HeadlessRunner runner;
    // The height is chosen for the drag below: a pointer at y = 100 on a screen 400 high gives an
    // anchor of 100 / 400 = 0.25.
    engine::Screen::SetSize(800, 400);
    auto* object = engine::CreateUiObject("Area");
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({120, 60});
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    auto* scaler = object->AddComponent<DevMenu::Box2dColliderScaler>();
    scaler->Reset();
    EXPECT_EQ(collider->Size(), engine::Vector2(120, 60));
    EXPECT_EQ(collider->Offset(), rect->GetRect().Center());

    auto* handle = object->AddComponent<DevMenu::AnchorResizeHandle>();
    handle->RectTransform = rect;
    // The x anchor starts at a value the drag would not produce (10 / 800 = 0.0125), so the final
    // check also shows that only y is moved.
    rect->SetAnchorMin({0.25f, 0.0f});
    engine::PointerEventData drag;
    drag.position = {10, 100};
    handle->OnDrag(drag);
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(0.25f, 0.25f));
    // The screen size is shared by all tests in the process, so it is put back.
    engine::Screen::Reset();
}

}  // namespace
}  // namespace devmenu_testing
