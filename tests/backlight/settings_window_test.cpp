// The backlight settings window headless: picking colours, the closing
// commands and what they leave in the configuration, the multi-key
// selection, the frames, and Read and Write through the real jobs against a
// simulated keyboard.
#include "backlight/CZD30DialogBkLightSettings.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>
#include <vector>

#include "backlight/CZD30DialogBkLightMultiSelect.h"
#include "backlight/key_colours.h"
#include "backlight_fixture.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/skin_constants.h"

namespace zd30::backlight::testing {
namespace {

using model::BacklightColour;
using model::BacklightTable;

// Every entry 0..68 a colour of its own.
BacklightTable distinct_colours() {
    BacklightTable table;
    // Entry k is {k, 2k, 255 - k}, e.g. k = 68 gives {68, 136, 187}, so all entries including
    // entry 0 differ and any change to one can be seen.
    for (int k = 0; k < BacklightTable::kEntryCount; ++k) table.entries[k] = {k, 2 * k, 255 - k};
    return table;
}

// Sends a press with no modifiers, used for Escape and Return.
void press(QWidget& window, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// Runs every child window for real (the progress window runs its job).
int run_for_real(QDialog& window) { return window.exec(); }

class SettingsWindowTest : public BacklightWindowTest {
protected:
    // Every test starts from distinct colours, so it can see which entries changed and which did
    // not.
    SettingsWindowTest() { config.backlight = distinct_colours(); }

    // Only the texts of the messages the scripted services showed, in the order shown.
    std::vector<std::wstring> message_texts() const {
        std::vector<std::wstring> texts;
        for (const auto& m : services.messages) texts.push_back(m.text);
        return texts;
    }

    SimulatedRig rig;
};

TEST_F(SettingsWindowTest, AKeyClickPicksItsColourStartingFromTheShownOne) {
    // Stored as 300, this red is shown by its low byte, 44.
    config.backlight.entries[5] = {300, 20, 30};  // shows as 44, 20, 30
    const BacklightTable before = config.backlight;
    CZD30DialogBkLightSettings window(opening(rig));
    services.colours = {0x336699};
    click(window, key_id(5));
    // The colour dialog starts from the shown colour packed blue, green, red from the high byte
    // down: 0x1E blue 30, 0x14 green 20, 0x2C red 44.
    EXPECT_EQ(services.colour_requests, std::vector<int32_t>{0x1E142C});
    // The answer is read the same way: 0x336699 gives red 0x99, green 0x66, blue 0x33.
    EXPECT_EQ(window.working_copy().entries[5], (BacklightColour{0x99, 0x66, 0x33}));
    EXPECT_EQ(frame_colour_of(window, 5), QColor(0x99, 0x66, 0x33));
    // Picking a colour changes only the window's working copy.
    EXPECT_EQ(config.backlight, before) << "only OK or Write change the table";
}

TEST_F(SettingsWindowTest, TheSameColourOrACancelledDialogChangesNothing) {
    config.backlight.entries[5] = {300, 20, 30};
    // The first answer repeats the shown colour 0x1E142C; the second plays a cancelled dialog.
    for (const std::optional<int32_t> answer :
         {std::optional<int32_t>{0x1E142C}, std::optional<int32_t>{}}) {
        CZD30DialogBkLightSettings window(opening(rig));
        services.colours = {answer};
        click(window, key_id(5));
        // Entry 5 keeps its stored 300, even though the answer equals the 44 that was shown.
        EXPECT_EQ(window.working_copy(), config.backlight);
    }
}

TEST_F(SettingsWindowTest, ClosingDecidesWhatReachesTheConfiguration) {
    // Default leaves a default-constructed table.
    BacklightTable zeroed;
    BacklightTable all_teal;
    // Set All answered with 0x808000 gives red 0x00, green 0x80, blue 0x80, in every entry
    // including entry 0.
    all_teal.entries.fill({0, 128, 128});
    const struct Case {
        const char* name;
        std::function<void(CZD30DialogBkLightSettings&)> steps;
        int result;
        BacklightTable table;
    } cases[] = {
        {"Default, Cancel",
         [](auto& w) {
             // Cancel, the close button and Esc all answer Cancel and drop the Default.
             click(w, skin::kBacklightDefault);
             click(w, skin::kBacklightCancel);
         },
         skin::kDialogCancel, distinct_colours()},
        {"Default, close",
         [](auto& w) {
             click(w, skin::kBacklightDefault);
             click(w, skin::kBacklightClose);
         },
         skin::kDialogCancel, distinct_colours()},
        {"Default, Esc",
         [](auto& w) {
             click(w, skin::kBacklightDefault);
             press(w, Qt::Key_Escape);
         },
         skin::kDialogCancel, distinct_colours()},
        {"Default, OK",
         [](auto& w) {
             // OK and Enter both answer OK and commit the Default.
             click(w, skin::kBacklightDefault);
             click(w, skin::kBacklightOk);
         },
         skin::kDialogOk, zeroed},
        {"Default, Enter",
         [](auto& w) {
             click(w, skin::kBacklightDefault);
             press(w, Qt::Key_Return);
         },
         skin::kDialogOk, zeroed},
        {"Set All, OK",
         [this](auto& w) {
             services.colours = {0x808000};
             click(w, skin::kBacklightSetAll);
             click(w, skin::kBacklightOk);
         },
         skin::kDialogOk, all_teal},
        {"Set All cancelled, OK",
         [this](auto& w) {
             // A cancelled Set All dialog leaves every colour, and OK then commits the unchanged
             // table.
             services.colours = {std::nullopt};
             click(w, skin::kBacklightSetAll);
             click(w, skin::kBacklightOk);
         },
         skin::kDialogOk, distinct_colours()},
    };
    for (const Case& c : cases) {
        // OK commits, so each case resets the configuration before it opens a window.
        config.backlight = distinct_colours();
        CZD30DialogBkLightSettings window(opening(rig));
        c.steps(window);
        EXPECT_EQ(window.result(), c.result) << c.name;
        EXPECT_EQ(config.backlight, c.table) << c.name;
    }
    // Only the two Set All cases ask for a colour, and both start from 0, not from a key's colour.
    EXPECT_EQ(services.colour_requests, (std::vector<int32_t>{0, 0})) << "Set All starts black";
}

TEST_F(SettingsWindowTest, MultiKeyColoursTheSelectedKeysOnly) {
    CZD30DialogBkLightSettings window(opening(rig));
    // Runs the selection window by script instead of showing it modally. Its result becomes what
    // the settings window sees.
    services.on_run_modal = [this](QDialog& d) {
        auto& selection = dynamic_cast<CZD30DialogBkLightMultiSelect&>(d);
        // Key 9 is clicked twice and so ends deselected, leaving only keys 3 and 7 to take the
        // colour. The answer 0x0000FF is red 255.
        for (const int key : {3, 7, 9, 9}) click(selection, key_id(key));
        services.colours = {0x0000FF};
        click(selection, skin::kMultiSelectSetColour);
        return selection.result();
    };
    click(window, skin::kBacklightMultiKey);
    BacklightTable expected = distinct_colours();
    expected.entries[3] = expected.entries[7] = {255, 0, 0};
    EXPECT_EQ(window.working_copy(), expected);
    // The settings window frames pure red unchanged, where the selection window draws it with
    // green 1.
    EXPECT_EQ(frame_colour_of(window, 7), QColor(255, 0, 0)) << "pure red is red here";
}

TEST_F(SettingsWindowTest, MultiKeyWithNothingSelectedOrClosedChangesNothing) {
    const std::function<int(CZD30DialogBkLightMultiSelect&)> endings[] = {
        [this](auto& selection) {
            services.colours = {0x00FF00};
            click(selection, skin::kMultiSelectSetColour);
            // Set Color with no key selected still answers OK, yet no entry changes.
            return selection.result();  // OK with no key selected
        },
        [](auto& selection) {
            click(selection, key_id(4));
            click(selection, skin::kMultiSelectClose);
            return selection.result();  // Cancel with a key selected
        },
    };
    for (const auto& ending : endings) {
        CZD30DialogBkLightSettings window(opening(rig));
        // The lambda captures `ending` by reference, which holds because it runs within this loop
        // pass.
        services.on_run_modal = [&](QDialog& d) {
            return ending(dynamic_cast<CZD30DialogBkLightMultiSelect&>(d));
        };
        click(window, skin::kBacklightMultiKey);
        EXPECT_EQ(window.working_copy(), distinct_colours());
    }
}

TEST_F(SettingsWindowTest, TheColourKeyColourIsFramedVisiblyAndStoredUnchanged) {
    // Key 9 holds a colour equal to the colour key.
    config.backlight.entries[9] = {1, 3, 255};  // the window's colour key
    CZD30DialogBkLightSettings window(opening(rig));
    // The frame is drawn with blue 254, but OK stores 255 unchanged.
    EXPECT_EQ(frame_colour_of(window, 9), QColor(1, 3, 254));
    click(window, skin::kBacklightOk);
    EXPECT_EQ(config.backlight.entries[9], (BacklightColour{1, 3, 255}));
}

TEST_F(SettingsWindowTest, OnlyButtonsTakeTheHoverLook) {
    CZD30DialogBkLightSettings window(opening(rig));
    const skin::SkinRect key = skin::backlight_key_rect(5);
    // Pointing at a key leaves its face in the normal look.
    window.hit_test_at(centre_of(window, key_id(5)));
    EXPECT_EQ(canvas_colour(window, key.left + 2, key.top + 2), kNormalLook);
    window.hit_test_at(centre_of(window, skin::kBacklightRead));
    // This pixel lies inside the Read button's face.
    EXPECT_EQ(canvas_colour(window, 390, 422), kHoverLook);
}

TEST_F(SettingsWindowTest, ReadTakesTheKeyboardsColours) {
    sim::KeyboardState lit;
    // Light bytes 1, 2, 3 and so on, so entry k reads {3k - 2, 3k - 1, 3k}, e.g. entry 68 reads
    // {202, 203, 204}.
    for (std::size_t i = 0; i < lit.light.size(); ++i) lit.light[i] = static_cast<uint8_t>(i + 1);
    SimulatedRig keyboard(keyboard_options(), lit);
    CZD30DialogBkLightSettings window(opening(keyboard));
    // The progress window runs through exec, so the Read job really talks to the simulated
    // keyboard.
    services.on_run_modal = run_for_real;
    click(window, skin::kBacklightRead);
    ASSERT_EQ(message_texts(), std::vector<std::wstring>{L"OK!"});
    EXPECT_EQ(services.messages[0].caption, L"93TK(TCLR)");
    // Entry 0 is not read and keeps its working-copy colour.
    EXPECT_EQ(window.working_copy().entries[0], distinct_colours().entries[0]);
    EXPECT_EQ(window.working_copy().entries[1], (BacklightColour{1, 2, 3}));
    EXPECT_EQ(window.working_copy().entries[68], (BacklightColour{202, 203, 204}));
    EXPECT_EQ(frame_colour_of(window, 68), QColor(202, 203, 204));
    // The keyboard's colours are the configuration's now, even on Cancel.
    click(window, skin::kBacklightCancel);
    // Read has already committed to the configuration, so Cancel leaves the keyboard's colours
    // there.
    EXPECT_EQ(config.backlight, window.working_copy());
}

TEST_F(SettingsWindowTest, AReadThatFailsOrIsCancelledKeepsTheWorkingCopy) {
    // With stop_after at 0 the simulated keyboard does not answer.
    SimulatedRig silent(keyboard_options([](sim::ServerOptions& o) { o.stop_after = 0; }));
    struct Case {
        const char* name;
        SimulatedRig& keyboard;
        bool cancelled;  // the user closes the progress window first
    } cases[] = {
        {"keyboard does not answer", silent, false},
        {"cancelled", rig, true},
    };
    for (const Case& c : cases) {
        services.messages.clear();
        // With no on_run_modal the progress window is not run, which the case treats as the user
        // closing it first.
        services.on_run_modal = c.cancelled ? nullptr : run_for_real;
        CZD30DialogBkLightSettings window(opening(c.keyboard));
        click(window, skin::kBacklightRead);
        EXPECT_EQ(message_texts(), std::vector<std::wstring>{L"Failed!"}) << c.name;
        EXPECT_EQ(window.working_copy(), distinct_colours()) << c.name;
        EXPECT_EQ(config.backlight, distinct_colours()) << c.name;
        // A failed or cancelled Read keeps the settings window open.
        EXPECT_EQ(window.result(), 0) << c.name << ": the window stays open";
    }
}

TEST_F(SettingsWindowTest, WriteSendsTheWorkingCopyAndCloses) {
    services.on_run_modal = run_for_real;
    // Each value is sent by its low byte: 300 as 44, 256 as 0, 511 as 255.
    config.backlight.entries[2] = {300, 256, 511};  // sent as 44, 0, 255
    {
        CZD30DialogBkLightSettings window(opening(rig));
        click(window, skin::kBacklightWrite);
        EXPECT_EQ(message_texts(), std::vector<std::wstring>{L"OK!"});
        EXPECT_EQ(window.result(), skin::kDialogOk);
    }
    // What the keyboard now holds comes back through a Read.
    config.backlight = BacklightTable{};
    CZD30DialogBkLightSettings reader(opening(rig));
    click(reader, skin::kBacklightRead);
    BacklightTable expected = distinct_colours();
    // Entry 0 is not read, so it keeps the reader's default value.
    expected.entries[0] = {};
    expected.entries[2] = {44, 0, 255};
    EXPECT_EQ(reader.working_copy(), expected);
}

TEST_F(SettingsWindowTest, WriteClosesEvenWhenTheJobFailsOrIsCancelled) {
    // With refuse set, the simulated keyboard takes no report.
    SimulatedRig refusing(keyboard_options([](sim::ServerOptions& o) { o.refuse = true; }));
    struct Case {
        const char* name;
        SimulatedRig& keyboard;
        bool cancelled;
    } cases[] = {
        {"keyboard takes no report", refusing, false},
        {"cancelled", rig, true},
    };
    for (const Case& c : cases) {
        services.messages.clear();
        services.on_run_modal = c.cancelled ? nullptr : run_for_real;
        config.backlight = distinct_colours();
        CZD30DialogBkLightSettings window(opening(c.keyboard));
        // Default first, so the committed table can be told apart from the one the test started
        // with.
        click(window, skin::kBacklightDefault);
        click(window, skin::kBacklightWrite);
        EXPECT_EQ(message_texts(), std::vector<std::wstring>{L"Failed!"}) << c.name;
        EXPECT_EQ(window.result(), skin::kDialogOk) << c.name;
        // Write commits the working copy and answers OK even when the job fails.
        EXPECT_EQ(config.backlight, BacklightTable{}) << c.name << ": the new colours are kept";
    }
}

TEST_F(SettingsWindowTest, OpeningReportsWhetherTheWindowClosedWithOk) {
    for (const int32_t button : {skin::kBacklightOk, skin::kBacklightCancel}) {
        // `button` is captured by value, so each pass clicks its own button on the opened window.
        services.on_run_modal = [button](QDialog& d) {
            auto& window = dynamic_cast<CZD30DialogBkLightSettings&>(d);
            click(window, button);
            return window.result();
        };
        // With a null parent, open_backlight_settings returns true after OK and false after
        // Cancel.
        EXPECT_EQ(open_backlight_settings(opening(rig), nullptr), button == skin::kBacklightOk);
    }
}

}  // namespace
}  // namespace zd30::backlight::testing
