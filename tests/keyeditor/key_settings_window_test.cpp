// The key settings window driven by its element ids: opening, pages, the
// commit on OK, Default and Clear, the libraries with the in-place edit and
// the scroll bars, the code pages, tooltips and the virtual keyboard buttons.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "key_editor_fixture.h"
#include "model/key_names.h"
#include "skin/element_array.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/virtual_keyboard_layout.h"
#include "skin/skin_scroll_bar.h"

namespace zd30::keyeditor::testing {
namespace {

using model::kKindCombo;
using model::kKindEmulation;
using model::kKindFunction;
using model::kKindMacro;
using model::kKindMouse;
using model::kKindNotSet;
using model::kKindSingle;

// A library of `names`, each entry holding the one-key sequence of its name.
model::ItemList library_of(std::initializer_list<const wchar_t*> names, int view) {
    model::ItemList library;
    library.size_of_view = view;
    for (const wchar_t* name : names) {
        library.append(name);
        model::ItemList sequence;
        sequence.size_of_view = view;
        sequence.append(name);
        // Each child goes in at cursor_pos, which is taken here as the index of the entry just
        // appended; both lists show `view` rows.
        library.replace_child(library.cursor_pos, sequence);
    }
    return library;
}

// Types `name` into the open in-place edit and ends it with Enter.
void rename_to(CZD30DialogKeyMapSettings& w, const QString& name) {
    // Needs the in-place edit open. Enter then ends it and applies the text.
    ASSERT_TRUE(w.renaming());
    w.in_place_edit()->setText(name);
    QTest::keyClick(w.in_place_edit(), Qt::Key_Return);
    EXPECT_FALSE(w.renaming());
}

bool checked(const skin::SkinnedDialog& w, int32_t id) {
    // find_element gives the element's index in elements(), so `id` must exist there.
    return w.elements()[static_cast<size_t>(skin::find_element(w.elements(), id))].checked;
}

std::wstring caption(CZD30DialogKeyMapSettings& w, int32_t id, const std::string& language) {
    w.rendered_image();  // painting sets the derived captions and flags
    // caption_of takes a non-const element, hence the cast on the element the window owns.
    auto& e = const_cast<skin::SkinElement&>(
        w.elements()[static_cast<size_t>(skin::find_element(w.elements(), id))]);
    return skin::caption_of(e, language);
}

// Each test calls reset itself to pick the variant, key and layer before opening the window.
class KeySettingsWindowTest : public KeyEditorTest {};

TEST_F(KeySettingsWindowTest, OpensOnThePageOfTheEditedKind) {
    struct Case {
        const char* what;
        int kind;
        int code;
        int page;
    };
    // Kinds 5 and 8 are given as numbers. Each case writes only a kind and a code, with an empty
    // sequence.
    const Case cases[] = {
        {"not set", kKindNotSet, 0, kPageSingleCombo},
        {"single", kKindSingle, 30, kPageSingleCombo},
        {"multimedia", 5, 112, kPageMultimedia},
        {"mouse", kKindMouse, 199, kPageMouse},
        {"function", kKindFunction, 159, kPageFunction},
        {"power", 8, 76, kPagePower},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset(4, 20, 0);
        model::write_slot(config, 20, 0, {c.kind, c.code, {}});
        auto w = open_window();
        EXPECT_EQ(w->page(), c.page);
        // Pages from kFirstCodePage on are pages of code buttons.
        if (c.page >= kFirstCodePage) {
            // The button of the code is checked, no other.
            w->rendered_image();
            int checked_buttons = 0;
            for (const skin::SkinElement& e : w->elements()) {
                // Only the page's own buttons count, not its labels; exactly one must be checked,
                // and it must carry the slot's code in value2.
                if (skin::key_settings_page_of(e.id) == c.page && !e.label && e.checked) {
                    ++checked_buttons;
                    EXPECT_EQ(e.value2, c.code);
                }
            }
            EXPECT_EQ(checked_buttons, 1);
        }
    }
    // A single key shows its name; "Left Double Click" is under label 561.
    reset(4, 20, 0);
    model::write_slot(config, 20, 0, {kKindSingle, 30, {}});
    // Key 20 given code 30 shows "W".
    EXPECT_EQ(caption(*open_window(), skin::kSingleKeyLabel, language), L"W");
}

TEST_F(KeySettingsWindowTest, OkOnTheMousePageWithNothingChosenStoresNotSet) {
    reset(4, 18, 1);  // W in right FN: Mouse Up (128)
    auto w = open_window();
    ASSERT_EQ(w->page(), kPageMouse);
    // Clicking the checked button clears it, so the page has no code.
    click(*w, skin::kMouseButtons.at(2));  // the checked Move Up: cleared
    EXPECT_FALSE(checked(*w, skin::kMouseButtons.at(2)));
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    EXPECT_EQ(model::read_slot(config, 18, 1).kind, kKindNotSet);
    EXPECT_EQ(model::read_slot(config, 18, 1).code, 128);  // kept, ignored
}

TEST_F(KeySettingsWindowTest, OkAfterAPageSwitchCommitsThePageShown) {
    reset(4, 18, 1);
    auto w = open_window();
    // Tabs are indexed from 0 and pages from 1, hence the minus one.
    click(*w, skin::kKeySettingsTabs.at(kPageMultimedia - 1));
    click(*w, skin::kMultimediaButtons.at(7));  // Mute (112)
    click(*w, skin::kKeySettingsOk);
    const model::KeyAssignment a = model::read_slot(config, 18, 1);
    // The Multimedia page's kind, 5, replaces the mouse assignment the key opened with.
    EXPECT_EQ(a.kind, 5);
    EXPECT_EQ(a.code, 112);
}

TEST_F(KeySettingsWindowTest, LeftFnOnLayerOneSpreadsOverTheGroup) {
    reset(4, 20, 1);
    // A slot in layer 4 is set here to show what the spread leaves alone.
    model::write_slot(config, 20, 4, {kKindSingle, 33, {}});
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(kPageFunction - 1));
    click(*w, skin::kFunctionButtonRows[1].at(1));  // code 166
    click(*w, skin::kKeySettingsOk);
    // A function code set on layer 1 of key 20 is written to layers 0, 1 and 2 alike.
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(model::read_slot(config, 20, layer).kind, kKindFunction) << layer;
        EXPECT_EQ(model::read_slot(config, 20, layer).code, 166) << layer;
    }
    EXPECT_EQ(model::read_slot(config, 20, 4).code, 33);  // Program2 untouched
}

TEST_F(KeySettingsWindowTest, FunctionButtonsFollowTheVariant) {
    reset(3, 20, 0);
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(kPageFunction - 1));
    // Function button ids absent from variant 3's layout.
    const std::vector<int32_t> missing{601, 602, 603, 604, 606, 607, 609, 618, 620,
                                       621, 622, 630, 631, 632, 633, 634, 635, 636};
    for (const int32_t id : missing) EXPECT_EQ(skin::find_element(w->elements(), id), -1) << id;
    // A click at the empty place of 601 does nothing; 605 is there.
    const QPoint empty(54, 130);
    release_at(*w, empty);
    QTRY_VERIFY(!w->click_pending());
    // kNoCode: no code is chosen on the Function page.
    EXPECT_EQ(w->session().code_of_page(kPageFunction), kNoCode);
    click(*w, 605);
    // Button 605 carries code 149.
    EXPECT_EQ(w->session().code_of_page(kPageFunction), 149);
}

TEST_F(KeySettingsWindowTest, AnUnofferedFunctionCodeIsCommittedUnchanged) {
    reset(3, 23, 1);
    model::write_slot(config, 23, 1, {kKindFunction, 168, {}});  // BTD1 from a profile
    auto w = open_window();
    EXPECT_EQ(w->page(), kPageFunction);
    w->rendered_image();
    // No Function button offers 168, so none is checked.
    for (const skin::SkinElement& e : w->elements()) {
        if (skin::key_settings_page_of(e.id) == kPageFunction) {
            EXPECT_FALSE(e.checked) << e.id;
        }
    }
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(model::read_slot(config, 23, 1).kind, kKindFunction);
    // With no button clicked, OK keeps the code the slot had.
    EXPECT_EQ(model::read_slot(config, 23, 1).code, 168);
}

TEST_F(KeySettingsWindowTest, DefaultShowsTheFactoryCodeAndCommitsOnlyOnOk) {
    reset(4, 18, 2);
    model::write_slot(config, 18, 2, {kKindSingle, 43, {}});
    auto w = open_window();
    // Default picks the factory assignment of key 18, layer 2: the Mouse page with Move Up, code
    // 128.
    click(*w, skin::kKeySettingsDefault);
    EXPECT_EQ(w->page(), kPageMouse);
    w->rendered_image();
    EXPECT_TRUE(checked(*w, skin::kMouseButtons.at(2)));  // Move Up, 128
    // Nothing is written until OK.
    EXPECT_EQ(model::read_slot(config, 18, 2).code, 43);
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(model::read_slot(config, 18, 2).kind, kKindMouse);
    EXPECT_EQ(model::read_slot(config, 18, 2).code, 128);

    // A key whose default is a single key goes to the Single page.
    reset(4, 18, 0);
    // Key 18, layer 0 has a single key, W, as its factory default.
    model::write_slot(config, 18, 0, {kKindMouse, 130, {}});
    auto single = open_window();
    click(*single, skin::kKeySettingsDefault);
    EXPECT_EQ(single->page(), kPageSingleCombo);
    EXPECT_EQ(caption(*single, skin::kSingleKeyLabel, language), L"W");
}

TEST_F(KeySettingsWindowTest, ClearThenOkMakesTheKeyNotSet) {
    reset(4, 30, 0);
    auto w = open_window();
    click(*w, skin::kKeySettingsClear);
    // Clear leaves no key chosen on the Single page.
    EXPECT_EQ(caption(*w, skin::kSingleKeyLabel, language), L"-- --");
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(model::read_slot(config, 30, 0).kind, kKindNotSet);
}

TEST_F(KeySettingsWindowTest, CancelAndCloseWriteNothing) {
    // Both buttons end with a cancel result and leave the slot at its factory code 128, despite
    // the click on another mouse button.
    for (const int32_t end : {skin::kKeySettingsCancel, skin::kKeySettingsClose}) {
        reset(4, 18, 1);
        auto w = open_window();
        click(*w, skin::kMouseButtons.at(0));
        click(*w, end);
        EXPECT_EQ(w->result(), skin::kDialogCancel);
        EXPECT_EQ(model::read_slot(config, 18, 1).code, 128);
    }
}

TEST_F(KeySettingsWindowTest, OkOnTheSinglePageKeepsTheOldMacroLibrary) {
    reset(4, 30, 0);
    config.predefined_macro = library_of({L"M1"}, 9);
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(kPageMacro - 1));
    // New adds an entry and opens the rename edit for it.
    click(*w, skin::kMacroNew);
    click(*w, skin::kKeySettingsTabs.at(kPageSingleCombo - 1));  // only ends the rename
    EXPECT_EQ(w->page(), kPageMacro);
    click(*w, skin::kKeySettingsTabs.at(kPageSingleCombo - 1));
    // The session holds the new entry as well.
    EXPECT_EQ(w->session().lists(SequenceList::kMacro).library.count(), 2);
    click(*w, skin::kKeySettingsOk);
    // Committing from the Single page writes the single key (84, key 30's default) and leaves the
    // configuration's macro library at one entry.
    EXPECT_EQ(config.predefined_macro.count(), 1);
    EXPECT_EQ(model::read_slot(config, 30, 0).kind, kKindSingle);
    EXPECT_EQ(model::read_slot(config, 30, 0).code, 84);
}

TEST_F(KeySettingsWindowTest, OkOnTheMacroPageCommitsTheSelectedMacroAndTheLibrary) {
    reset(4, 30, 0);
    config.predefined_macro = library_of({L"M1", L"M2"}, 9);
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(kPageMacro - 1));
    // Selecting row 0 loads M1 as the working macro.
    click(*w, skin::kMacroLibraryRows.at(0));
    click(*w, skin::kKeySettingsOk);
    const model::KeyAssignment a = model::read_slot(config, 30, 0);
    EXPECT_EQ(a.kind, kKindMacro);
    // A macro slot is stored with code 0 and the sequence itself.
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.sequence.texts(), std::vector<std::wstring>{L"M1"});
    EXPECT_EQ(config.predefined_macro.count(), 2);

    // Opened again, the key's macro is found in the library, not added.
    auto again = open_window();
    EXPECT_EQ(again->page(), kPageMacro);
    EXPECT_EQ(again->session().lists(SequenceList::kMacro).library.count(), 2);
    EXPECT_EQ(again->session().lists(SequenceList::kMacro).library.selected_index(), 0);
}

TEST_F(KeySettingsWindowTest, RenamingInPlaceTakesAnyNameAnEmptyOneToo) {
    reset(4, 30, 0);
    config.predefined_emulation = library_of({L"E1", L"E2"}, 9);
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(kPageEmulate - 1));
    click(*w, skin::kEmulateLibraryRows.at(1));  // the cursor row: opens the edit
    ASSERT_TRUE(w->renaming());
    EXPECT_FALSE(w->in_place_edit()->isHidden());
    EXPECT_EQ(w->in_place_edit()->text(), "E2");
    // An empty name is accepted; the row shows an empty caption and stays selected.
    rename_to(*w, "");
    EXPECT_TRUE(w->in_place_edit()->isHidden());
    EXPECT_EQ(caption(*w, skin::kEmulateLibraryRows.at(1), language), L"");
    EXPECT_TRUE(checked(*w, skin::kEmulateLibraryRows.at(1)));
    click(*w, skin::kKeySettingsOk);
    // The empty name is committed into the configuration's library.
    EXPECT_EQ(config.predefined_emulation.text(1), L"");
    EXPECT_EQ(model::read_slot(config, 30, 0).kind, kKindEmulation);
}

// Shown, the window's keyboard focus rests on the tab of the page it opened
// on; Enter ending a new entry's name is the edit's, not that tab's.
TEST_F(KeySettingsWindowTest, EnterEndingANewNameInAShownWindowKeepsThePage) {
    reset(4, 30, 0);
    auto w = open_window();
    // Shown and made active, so that keyboard focus and focusWidget behave as in use.
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The element that has focus when the window opens, the tab of its first page.
    const int first_tab = w->focused_element();
    click(*w, skin::kKeySettingsTabs.at(kPageEmulate - 1));
    click(*w, skin::kEmulateNew);
    // New moves the focus into the in-place edit.
    ASSERT_EQ(QApplication::focusWidget(), w->in_place_edit());
    QTest::keyClick(w->in_place_edit(), Qt::Key_Return);
    EXPECT_FALSE(w->renaming());
    EXPECT_EQ(w->page(), kPageEmulate);
    // After Enter, the focus goes back to the window and to the same tab, and the page is not
    // switched by that tab.
    EXPECT_EQ(w->focused_element(), first_tab);
    EXPECT_EQ(QApplication::focusWidget(), w.get());
    // The new entry keeps its proposed name and stays in the library.
    EXPECT_EQ(w->session().lists(SequenceList::kEmulation).library.count(), 1);
}

TEST_F(KeySettingsWindowTest, NewProposesTheFirstFreeNameInTheInterfaceLanguage) {
    reset(4, 30, 0);
    auto w = open_window();
    click(*w, skin::kComboNew);  // single mode: nothing
    EXPECT_FALSE(w->renaming());
    click(*w, skin::kComboModeRadio);
    click(*w, skin::kComboNew);
    EXPECT_EQ(w->in_place_edit()->text(), "New Combo 1");
    click(*w, skin::kComboNew);  // keeps the proposed name and does no more
    EXPECT_FALSE(w->renaming());
    EXPECT_EQ(w->session().lists(SequenceList::kCombo).library.count(), 1);
    click(*w, skin::kComboNew);
    EXPECT_EQ(w->in_place_edit()->text(), "New Combo 2");
    // Cancel while a taken name sits in the open edit still ends the window with a cancel result.
    w->in_place_edit()->setText("New Combo 1");
    click(*w, skin::kKeySettingsCancel);
    EXPECT_EQ(w->result(), skin::kDialogCancel);

    // context was built from the `language` member, and the window opened next is expected to pick
    // up the change.
    language = "zh-CN";
    auto chinese = open_window();
    click(*chinese, skin::kKeySettingsTabs.at(kPageEmulate - 1));
    click(*chinese, skin::kEmulateNew);
    // The proposal follows the interface language.
    EXPECT_EQ(chinese->in_place_edit()->text(), QString::fromStdWString(L"模拟击键1"));
}

TEST_F(KeySettingsWindowTest, DeleteRemovesTheCursorEntryAndShrinksTheBar) {
    reset(4, 30, 0);
    config.predefined_combo = library_of({L"C1", L"C2", L"C3"}, 6);
    auto w = open_window();
    click(*w, skin::kComboModeRadio);
    click(*w, skin::kComboLibraryRows.at(1));
    // The bar's range before the delete; one entry fewer must shrink max by one.
    const int max_before = w->library_bar()->scroll_info().max;
    click(*w, skin::kComboDelete);
    w->rendered_image();
    const model::ItemList& library = w->session().lists(SequenceList::kCombo).library;
    EXPECT_EQ(library.texts(), (std::vector<std::wstring>{L"C1", L"C3"}));
    EXPECT_EQ(w->library_bar()->scroll_info().max, max_before - 1);
    // After C2 is deleted the cursor falls on C3, whose one-key sequence the box shows.
    EXPECT_EQ(w->combination_box()->toPlainText(), "C3");
}

// The cursor row is checked only while it holds an entry: an empty library,
// or one emptied by Delete, shows no selected row.
TEST_F(KeySettingsWindowTest, OnlyARowWithAnEntryShowsTheCursor) {
    reset(4, 30, 0);
    config.predefined_combo = library_of({L"C1"}, 6);
    auto w = open_window();
    click(*w, skin::kComboModeRadio);
    w->rendered_image();
    EXPECT_TRUE(checked(*w, skin::kComboLibraryRows.at(0)));
    click(*w, skin::kComboDelete);
    w->rendered_image();
    ASSERT_TRUE(w->session().lists(SequenceList::kCombo).library.empty());
    // No row is checked once the library is empty.
    for (int row = 0; row < skin::kComboLibraryRows.count; ++row)
        EXPECT_FALSE(checked(*w, skin::kComboLibraryRows.at(row))) << row;
}

TEST_F(KeySettingsWindowTest, TheLibraryBarMovesTheCursorAndLoadsTheEntry) {
    reset(4, 30, 0);
    config.predefined_emulation =
        library_of({L"E1", L"E2", L"E3", L"E4", L"E5", L"E6", L"E7", L"E8", L"E9", L"E10"}, 9);
    // Selection starts at E1, so the bar starts at position 0.
    config.predefined_emulation.select_index(0);
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(kPageEmulate - 1));
    // The range is the 10 entries plus 8, one less than the view of 9 rows.
    EXPECT_EQ(w->library_bar()->scroll_info().max, 10 + 8);
    // Emitted as the scroll bar itself would: one line down moves the cursor to E2 and loads it.
    emit w->library_bar()->scrolled(skin::kPartLineDown, 0);
    const LibraryPair& pair = w->session().lists(SequenceList::kEmulation);
    EXPECT_EQ(w->library_bar()->scroll_info().pos, 1);
    EXPECT_EQ(pair.library.cursor_pos, 1);
    EXPECT_EQ(pair.working.texts(), std::vector<std::wstring>{L"E2"});
    // 50 is past the range. The position stops at 10, while the selection is clamped to the last
    // entry, index 9.
    emit w->library_bar()->scrolled(skin::kScrollThumbTrack, 50);  // clamped to the last
    EXPECT_EQ(w->library_bar()->scroll_info().pos, 10);
    EXPECT_EQ(pair.library.selected_index(), 9);
    EXPECT_EQ(pair.working.texts(), std::vector<std::wstring>{L"E10"});
    click(*w, skin::kKeySettingsOk);
    // The entry reached through the bar is what OK commits.
    EXPECT_EQ(model::read_slot(config, 30, 0).sequence.texts(), std::vector<std::wstring>{L"E10"});
}

TEST_F(KeySettingsWindowTest, EmulationDelayEditIsClampedAndKeptWithItsEntry) {
    reset(4, 30, 0);
    config.predefined_emulation = library_of({L"E1"}, 9);
    auto w = open_window();
    click(*w, skin::kKeySettingsTabs.at(kPageEmulate - 1));
    QLineEdit& delay = *w->numeric_edit();
    w->rendered_image();  // painting shows the Delay
    EXPECT_FALSE(delay.isHidden());
    // An entry made by library_of shows a delay of 30.
    EXPECT_EQ(delay.text(), "30");
    delay.setText("7000");
    // The field clamps at once to the emulation maximum, 6000.
    EXPECT_EQ(delay.text(), "6000");
    delay.setText("");
    // Empty text counts as 0.
    EXPECT_EQ(w->session().lists(SequenceList::kEmulation).working.delay, 0);
    delay.setText("250");
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(model::read_slot(config, 30, 0).sequence.delay, 250);
    // The delay is stored both in the slot's sequence and in the library entry.
    EXPECT_EQ(config.predefined_emulation.child(0)->delay, 250);
}

TEST_F(KeySettingsWindowTest, ControlsFollowThePage) {
    reset(4, 30, 0);
    auto w = open_window();
    w->show();
    // The Single/Combo page shows the combination box and the library bar, not the sequence bar or
    // the numeric field.
    EXPECT_TRUE(w->combination_box()->isVisible());
    EXPECT_TRUE(w->library_bar()->isVisible());
    EXPECT_FALSE(w->sequence_bar()->isVisible());
    EXPECT_FALSE(w->numeric_edit()->isVisible());
    click(*w, skin::kKeySettingsTabs.at(kPageMacro - 1));
    EXPECT_TRUE(w->numeric_edit()->isVisible());
    EXPECT_TRUE(w->delay_edit()->isVisible());
    // The macro shown records its delays, so the delay field is visible but disabled.
    EXPECT_FALSE(w->delay_edit()->isEnabled());
    EXPECT_TRUE(w->sequence_bar()->isVisible());
    click(*w, skin::kKeySettingsTabs.at(kPagePower - 1));
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->numeric_edit(), w->delay_edit(), w->combination_box(),
                                         w->library_bar(), w->sequence_bar()})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    // Elements of other pages take no clicks: the Power page is shown.
    click(*w, skin::kKeySettingsTabs.at(kPagePower - 1));
    // Combo New on a page not shown must add no entry.
    release_at(*w, centre_of(*w, skin::kComboNew));
    QTRY_VERIFY(!w->click_pending());
    EXPECT_EQ(w->session().lists(SequenceList::kCombo).library.count(), 0);
    w->hide();
}

TEST_F(KeySettingsWindowTest, TheDelayEditServesAutoDelayMacrosAndOnlyRecordDelayDisablesIt) {
    reset(4, 30, 0);
    config.predefined_macro = library_of({L"M1", L"M2"}, 9);
    // M1 is copied, made an auto interval macro and put back; the window opens with it selected.
    model::ItemList fixed_delay = *config.predefined_macro.child(0);
    fixed_delay.is_auto_interval = true;
    config.predefined_macro.replace_child(0, fixed_delay);
    config.predefined_macro.select_index(0);
    auto w = open_window();
    const QLineEdit& delay = *w->delay_edit();
    click(*w, skin::kKeySettingsTabs.at(kPageMacro - 1));
    EXPECT_TRUE(delay.isEnabled()) << "the macro shown plays with the fixed delay";
    click(*w, skin::kMacroLibraryRows.at(1));  // M2 records its delays
    w->rendered_image();
    EXPECT_TRUE(delay.isEnabled()) << "neither another macro nor painting disables it";
    // Record delay is the action that disables the field.
    click(*w, skin::kMacroRecordDelay);
    EXPECT_FALSE(delay.isEnabled());
    click(*w, skin::kMacroLibraryRows.at(0));
    // Selecting M1 again enables the field.
    EXPECT_TRUE(delay.isEnabled());
    click(*w, skin::kMacroRecordDelay);
    w->rendered_image();
    EXPECT_FALSE(delay.isEnabled()) << "painting does not enable it either";
    // Auto delay enables the field again.
    click(*w, skin::kMacroAutoDelay);
    EXPECT_TRUE(delay.isEnabled());
}

TEST_F(KeySettingsWindowTest, TooltipsNameTheCodeButtonsExceptOnTheMousePage) {
    reset(4, 30, 0);
    auto w = open_window();
    // A mouse move with no button over an element's centre, which is what shows a hover tooltip.
    auto hover = [&](int32_t id) {
        const QPoint p = centre_of(*w, id);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &move);
    };
    click(*w, skin::kKeySettingsTabs.at(kPageFunction - 1));
    hover(skin::kFunctionButtonRows[1].at(1));
    EXPECT_EQ(w->tip(), L"Left FN key,Key's 3 level must be set to LFN");
    hover(skin::kKeySettingsOk);
    // OK is not a code button and has no tip.
    EXPECT_EQ(w->tip(), L"");
    // Tips are looked up in the current language.
    language = "zh-CN";
    click(*w, skin::kKeySettingsTabs.at(kPagePower - 1));
    hover(skin::kPowerButtons.at(1));
    EXPECT_EQ(w->tip(), L"睡眠");
    click(*w, skin::kKeySettingsTabs.at(kPageMouse - 1));
    hover(skin::kMouseButtons.at(0));
    // Mouse page buttons have no tooltip.
    EXPECT_EQ(w->tip(), L"");
}

TEST_F(KeySettingsWindowTest, ADoubleClickActsOnceOnItsSecondRelease) {
    reset(4, 18, 1);
    auto w = open_window();
    // The real double-click wait, so a lone release stays pending until the wait runs out.
    w->set_click_wait_ms(kKeySettingsClickWaitMs);
    const QPoint move_up = centre_of(*w, skin::kMouseButtons.at(2));
    release_at(*w, move_up);
    EXPECT_TRUE(w->click_pending());
    EXPECT_EQ(w->session().code_of_page(kPageMouse), 128);  // not acted on yet
    QTRY_VERIFY(!w->click_pending());
    // After the wait the click toggles Move Up off.
    EXPECT_EQ(w->session().code_of_page(kPageMouse), kNoCode);
    double_click_at(*w, move_up);  // toggles once: chosen again
    QTRY_VERIFY(!w->click_pending());
    EXPECT_EQ(w->session().code_of_page(kPageMouse), 128);
}

TEST_F(KeySettingsWindowTest, VirtualKeyboardPicksTheSingleKey) {
    reset(4, 30, 0);  // DEL (84)
    auto w = open_window();
    // Running a modal window calls on_run_modal, which drives the picker here and returns its
    // result.
    services.on_run_modal = [&](QDialog& d) {
        auto& picker = dynamic_cast<ZD30DialogVirtual&>(d);
        EXPECT_EQ(picker.mode(), kVirtualSingle);
        picker.set_click_wait_ms(0);
        EXPECT_TRUE(checked(picker, skin::kVirtualKeyboardKeys.at(80)));  // DEL: 74 + 84 - 78
        click(picker, skin::kVirtualKeyboardKeys.at(42));                 // "A" (43)
        return skin::kDialogOk;
    };
    click(*w, skin::kSingleVirtualKeyboard);
    // The key picked in the virtual keyboard becomes the Single page's key.
    EXPECT_EQ(caption(*w, skin::kSingleKeyLabel, language), L"A");
    click(*w, skin::kKeySettingsOk);
    EXPECT_EQ(model::read_slot(config, 30, 0).code, 43);
}

TEST_F(KeySettingsWindowTest, VirtualKeyboardFillsTheWorkingCombination) {
    reset(4, 30, 0);
    auto w = open_window();
    int runs = 0;
    services.on_run_modal = [&](QDialog& d) {
        ++runs;
        auto& picker = dynamic_cast<ZD30DialogVirtual&>(d);
        EXPECT_EQ(picker.mode(), kVirtualCombination);
        picker.set_click_wait_ms(0);
        click(picker, skin::kVirtualKeyboardKeys.at(66));  // LCTRL (67)
        click(picker, skin::kVirtualKeyboardKeys.at(57));  // C (58)
        return skin::kDialogOk;
    };
    click(*w, skin::kComboModeRadio);
    click(*w, skin::kComboVirtualKeyboard);  // an empty library: nothing
    EXPECT_EQ(runs, 0);
    click(*w, skin::kComboNew);
    // The new entry gets a name, so the picker has an entry to fill.
    rename_to(*w, "Copy");
    click(*w, skin::kComboVirtualKeyboard);
    EXPECT_EQ(runs, 1);
    w->rendered_image();
    EXPECT_EQ(w->combination_box()->toPlainText(), "LCTRL + C");
    click(*w, skin::kKeySettingsOk);
    const model::KeyAssignment a = model::read_slot(config, 30, 0);
    EXPECT_EQ(a.kind, kKindCombo);
    EXPECT_EQ(a.sequence.texts(), (std::vector<std::wstring>{L"LCTRL", L"C"}));
    // The library entry keeps its name and holds the committed sequence.
    EXPECT_EQ(config.predefined_combo.text(0), L"Copy");
    EXPECT_EQ(config.predefined_combo.child(0)->texts(), a.sequence.texts());
}

TEST_F(KeySettingsWindowTest, RunKeySettingsReportsOk) {
    reset(4, 18, 1);
    services.on_run_modal = [&](QDialog& d) {
        auto& w = dynamic_cast<CZD30DialogKeyMapSettings&>(d);
        w.set_click_wait_ms(0);
        click(w, skin::kMouseButtons.at(4));  // Left Click, 130
        click(w, skin::kKeySettingsOk);
        return w.result();
    };
    // run_key_settings returns true when the window ends with OK, and the commit reaches config.
    EXPECT_TRUE(run_key_settings(context, {config, tables(), 4, faces(4), brush}, nullptr));
    EXPECT_EQ(model::read_slot(config, 18, 1).code, 130);
    services.on_run_modal = [](QDialog&) { return skin::kDialogCancel; };
    // A cancel result gives false.
    EXPECT_FALSE(run_key_settings(context, {config, tables(), 4, faces(4), brush}, nullptr));
}

}  // namespace
}  // namespace zd30::keyeditor::testing
