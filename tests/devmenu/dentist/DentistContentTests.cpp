// The dentist contents: their controls in order with the starting values the settings give, the events each
// control raises, and the background colour kept in the preferences store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DevMenuFixture.h"
#include "devmenu/dentist/CheatSettings.h"
#include "devmenu/dentist/DentistDevContent.h"
#include "devmenu/dentist/DentistMenuDevContent.h"
#include "foundation/prefs/CustomPlayerPrefs.h"
#include "tests/support/TempPrefs.h"

namespace devmenu_testing {
namespace {

using namespace DevMenu;
using Dev::CheatSettings;
using Dev::DentistDevContent;
using Dev::DentistMenuDevContent;
using engine::Color;
using ::testing::ElementsAre;

// The records are default-constructed and carry nothing a test sets apart, so checks tell the
// levels from one another by position. Levels(0) gives an empty list, the case of a game with no
// levels.
std::vector<std::shared_ptr<Molaris::Leveling::LevelData>> Levels(int n) {
    std::vector<std::shared_ptr<Molaris::Leveling::LevelData>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Molaris::Leveling::LevelData>());
    return out;
}

// Fetches a widget as its concrete kind. An index past the end throws from at() and a wrong kind
// throws here, so a changed order fails the test with a message instead of dereferencing null. The
// reference points into the content, which has to outlive it.
template <class W>
const W& At(const BaseDevContent& content, std::size_t index) {
    const W* w = dynamic_cast<const W*>(content.Widgets().at(index).get());
    if (!w) throw std::runtime_error("entry " + std::to_string(index) + " is of another kind");
    return *w;
}

TEST(DentistDevContentTest, AnEmptyRecordStartsEveryColourWhiteAndTheRestAtItsDefaults) {
    engine::HeadlessRunner runner;
    DentistDevContent content(CheatSettings{}, Levels(3), true, false);
    const auto& w = content.Widgets();
    // Fatal on purpose: the checks below index this list up to 24, and w[5] is read without a
    // bounds check.
    ASSERT_EQ(w.size(), 25u) << "the two base controls and 23 of its own";
    std::vector<std::string> labels;
    for (const auto& widget : w) labels.push_back(widget->Label);
    EXPECT_THAT(labels,
                ElementsAre("Прозрачность меню", "UA button", "Показывать Интерфейс", "Enable touch cross",
                            "Настройки инструмента", "Вертикальная скорость (0.2)",
                            "Горизонтальная скорость (4)", "Цвета лица.", "Кожа", "Губы", "Десны",
                            "Внутри рта", "Растительность на лице.", "Показывать усы", "Показывать бороду",
                            "Цвет волос", "Зубы", "Цвет налета", "Цвет вставки", "Цвет вырывания",
                            "Мигание при отпиле", "Цвет мигания", "Частота", "Выбор уровня", "Уровень:"));
    // Positions of the nine colour rows in the label list above, counted from 0: 8 is the skin, 21
    // the blink colour. Inserting a row shifts every later number here and in the checks below.
    for (std::size_t i : {8u, 9u, 10u, 11u, 15u, 17u, 18u, 19u, 21u})
        EXPECT_EQ(At<ColorWidget>(content, i).CurrentColor, Color::White()) << labels[i];
    EXPECT_TRUE(At<TumblerWidget>(content, 2).IsOn);
    EXPECT_FALSE(At<TumblerWidget>(content, 3).IsOn);
    // With nothing in the settings, the two rows take the constructor's last two flags, true and
    // then false.
    EXPECT_TRUE(At<TumblerWidget>(content, 13).IsOn) << "the patient's moustache";
    EXPECT_FALSE(At<TumblerWidget>(content, 14).IsOn) << "the patient's beard";
    const auto& frequency = At<SliderWidget>(content, 22);
    EXPECT_EQ(frequency.Value, 4.0f);
    EXPECT_EQ(frequency.MinValue, 0.0f);
    EXPECT_EQ(frequency.MaxValue, 20.0f);
    EXPECT_THAT(At<DropdownWidget>(content, 24).Options(), ElementsAre("LEVEL 1", "LEVEL 2", "LEVEL 3"));
    // Only the kind of the vertical speed row is checked; its 0.2 already appears in the label.
    EXPECT_NE(dynamic_cast<const InputFloatWidget*>(w[5].get()), nullptr);
}

TEST(DentistDevContentTest, SettingsWinOverThePatientsDefaults) {
    engine::HeadlessRunner runner;
    CheatSettings settings;
    // A stored false has to count as set. The patient's flag passed below is true, so code that
    // took false for "not set" would show the beard here.
    settings.showBeard = false;
    settings.skin = Color(0.5f, 0.4f, 0.3f, 1);
    settings.blinkFrequency = 9.0f;
    DentistDevContent content(settings, Levels(0), true, true);
    EXPECT_FALSE(At<TumblerWidget>(content, 14).IsOn);
    // The settings leave the moustache unset, so the patient's true still decides it.
    EXPECT_TRUE(At<TumblerWidget>(content, 13).IsOn);
    EXPECT_EQ(At<ColorWidget>(content, 8).CurrentColor, Color(0.5f, 0.4f, 0.3f, 1));
    EXPECT_EQ(At<SliderWidget>(content, 22).Value, 9.0f);
    // Without levels the dropdown stays in its place at 24 and just has no options.
    EXPECT_TRUE(At<DropdownWidget>(content, 24).Options().empty());
}

class DentistMenuTest : public DevMenuTest {};

TEST_F(DentistMenuTest, TheLevelContentsControlsRaiseItsEventsInTheMenu) {
    std::vector<int> levels;
    std::vector<float> speeds;
    std::vector<bool> activated, beard;
    std::vector<Color> lips;
    // The events are reached through the class, not through one content, so a handler left
    // connected could be called after this test. The connections are declared after the vectors
    // they fill and are therefore destroyed before them.
    engine::ScopedConnection a =
        DentistDevContent::OnLevelSelected().Add([&](int i) { levels.push_back(i); });
    engine::ScopedConnection b =
        DentistDevContent::OnChangeToolVerticalK().Add([&](float v) { speeds.push_back(v); });
    engine::ScopedConnection c =
        DentistDevContent::OnDevContentActivated().Add([&](bool v) { activated.push_back(v); });
    engine::ScopedConnection d =
        DentistDevContent::OnBeardVisibilityChanged().Add([&](bool v) { beard.push_back(v); });
    engine::ScopedConnection e =
        DentistDevContent::OnLipsColorChanged().Add([&](Color v) { lips.push_back(v); });
    // The beard starts shown (last flag true), so the single tap below has to report false.
    DevMenuManager::Initialize(std::make_shared<DentistDevContent>(CheatSettings{}, Levels(3), false, true));
    Open();

    // The event carries the zero-based option index: 2 stands for "LEVEL 3".
    Views<UIDropdownWidget>()[0]->dropdown->SelectOption(2);
    auto inputs = Views<UIInputWidget>();
    inputs[0]->inputField->SetText("0.3");
    Tap(inputs[0]->buttonSet.Get());
    // Many float parsers accept this word as a number. The expected list still holds only 0.3, so
    // this tap has to raise nothing.
    inputs[0]->inputField->SetText("Infinity");
    Tap(inputs[0]->buttonSet.Get());
    Tap(Views<UITumblerWidget>()[4]->button.Get());  // the beard: base, interface, cross, moustache, beard
    // Views are counted per kind: the skin is colour view 0 and the lips are 1, though the lips
    // row is widget 9 of the content.
    Views<UIColorWidget>()[1]->colorPicker->SetColor(Color(1, 0, 0, 1));
    // Closing supplies the false that ends the activation list; before it the list holds only
    // true.
    Tap(Menu()->buttonClose.Get());

    EXPECT_THAT(levels, ElementsAre(2));
    EXPECT_THAT(speeds, ElementsAre(0.3f));
    EXPECT_THAT(beard, ElementsAre(false));
    EXPECT_THAT(lips, ElementsAre(Color(1, 0, 0, 1)));
    EXPECT_THAT(activated, ElementsAre(true, false));
}

TEST_F(DentistMenuTest, TheMenuContentReportsTheBackgroundAndTheReset) {
    std::vector<Color> colours;
    int resets = 0;
    std::vector<bool> activated;
    CheatSettings settings;
    // Blue differs from the white an unset colour starts with in the other content, so the picker
    // check below shows that the setting was used.
    settings.background = Color(0, 0, 1, 1);
    engine::ScopedConnection a =
        DentistMenuDevContent::OnBackColorChanged().Add([&](Color c) { colours.push_back(c); });
    engine::ScopedConnection b = DentistMenuDevContent::OnResetToDefaultColors().Add([&] { ++resets; });
    engine::ScopedConnection c =
        DentistMenuDevContent::OnDevContentActivated().Add([&](bool v) { activated.push_back(v); });
    DevMenuManager::Initialize(std::make_shared<DentistMenuDevContent>(settings));
    Open();
    auto* colour = Views<UIColorWidget>()[0];
    EXPECT_EQ(colour->label->GetText(), "Фон");
    EXPECT_EQ(colour->colorPicker->Color(), Color(0, 0, 1, 1));
    colour->colorPicker->SetColor(Color(0, 1, 0, 1));
    auto* reset = Views<UIButtonWidget>()[0];
    EXPECT_EQ(reset->label->GetText(), "Сбросить цвета");
    // The caption sits in the row's label; the button itself has no text.
    EXPECT_EQ(reset->text->GetText(), "");
    Tap(reset->button.Get());
    Tap(Menu()->buttonClose.Get());
    // Only the edit is reported. Showing the row with the stored blue raises no event, or blue
    // would come first in this list.
    EXPECT_THAT(colours, ElementsAre(Color(0, 1, 0, 1)));
    EXPECT_EQ(resets, 1);
    EXPECT_THAT(activated, ElementsAre(true, false));
}

class CheatSettingsTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so each one also gets its own TempPrefs.
    molaris_testing::TempPrefs prefs;
};

TEST_F(CheatSettingsTest, SaveWritesEightHexDigitsAndLoadReadsThemBackInANewRun) {
    CheatSettings settings;
    settings.background = Color(1, 0, 0, 1);
    settings.Save();
    // Two digits a channel, alpha last and no leading hash: 1, 0, 0, 1 becomes FF, 00, 00, FF.
    EXPECT_EQ(CustomPlayerPrefs::GetString("cheat_background"), "FF0000FF");
    // The store is saved before it is reopened, so the load below finds what a later run would
    // find and not a value held only in memory.
    CustomPlayerPrefs::Save();
    prefs.Reopen();
    CheatSettings fresh;
    fresh.Load();
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(fresh.background.has_value());
    EXPECT_EQ(*fresh.background, Color(1, 0, 0, 1));
}

TEST_F(CheatSettingsTest, StoredFormsThatDoNotParseAfterAHashLeaveTheRecordAsItWas) {
    struct Case {
        const char* stored;
        std::optional<Color> loaded;
    };
    // None of the stored texts stands for this grey, so a load that changed nothing can be told
    // from one that set a colour.
    const Color keep(0.2f, 0.2f, 0.2f, 1);
    // The text is parsed with a hash put in front. Eight digits work, and so do three, each
    // doubled: 0F0 is 00FF00 with full alpha. A text with its own hash ends up with two, a colour
    // name is no hex number, and five digits fit no accepted length.
    for (const Case& c :
         {Case{"00FF00FF", Color(0, 1, 0, 1)}, Case{"0F0", Color(0, 1, 0, 1)}, Case{"#00FF00FF", keep},
          Case{"green", keep}, Case{"", keep}, Case{"12345", keep}}) {
        SCOPED_TRACE(c.stored);
        CustomPlayerPrefs::SetString("cheat_background", c.stored, false);
        CheatSettings settings;
        settings.background = keep;
        settings.Load();
        EXPECT_EQ(settings.background, c.loaded);
    }
}

TEST_F(CheatSettingsTest, SaveWithoutABackgroundKeepsTheStoredOneAndResetForgetsIt) {
    CustomPlayerPrefs::SetString("cheat_background", "0000FFFF", false);
    // An unset background means there is nothing to write, not that the key should go. Removing
    // the key is the work of ResetColorsAndSave.
    CheatSettings{}.Save();
    EXPECT_EQ(CustomPlayerPrefs::GetString("cheat_background"), "0000FFFF");
    CheatSettings settings;
    settings.Load();
    settings.ResetColorsAndSave();
    EXPECT_FALSE(settings.background.has_value());
    EXPECT_FALSE(CustomPlayerPrefs::HasKey("cheat_background"));
    // Loading again after the reset shows that the blue does not return from the store.
    settings.Load();
    EXPECT_FALSE(settings.background.has_value());
}

}  // namespace
}  // namespace devmenu_testing
