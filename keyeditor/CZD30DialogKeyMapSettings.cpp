/*
 * Runs the key settings window, a skinned dialog whose pages edit one key's assignment in session_
 * and write it into the configuration only when OK is clicked. Clicks come in through on_command
 * to click_wait_, which is also told of left double clicks and calls act. act ends any open
 * in-place edit, lets a running capture decide whether the click goes on, handles tabs and the OK,
 * Cancel, Clear and Default buttons, and then sends the click to the handler for the shown page.
 * Keyboard capture runs through recording_, with hook messages arriving at hook_target_'s window.
 * Handlers change only the session, and before_paint copies the session into elements, edits and
 * the combination box before each paint.
 */
#include "keyeditor/CZD30DialogKeyMapSettings.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "keyeditor/ZD30DialogVirtual.h"
#include "keyeditor/key_settings_texts.h"
#include "keyeditor/macro_rules.h"
#include "model/key_names.h"
#include "model/language.h"
#include "model/sequence_limits.h"
#include "platform/qt/message_target.h"
#include "skin/accessible_texts.h"
#include "skin/element_array.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/skin_colour.h"
#include "skin/skin_scroll_bar.h"
#include "skin/text_box_style.h"

namespace zd30::keyeditor {
namespace {

// Fonts of the edits (design character heights).
constexpr int kNumericEditFontSize = 13;
constexpr int kCombinationFontSize = 11;
// Tooltip colours, 0x00BBGGRR: yellow text on blue.
constexpr int32_t kTipBackground = 0xFF0000;
constexpr int32_t kTipText = 0x00FFFF;

// Rows shown below the last entry when the list is scrolled to its end: the
// bars' range is 0..count + view - 1 with a page of one view.
int bar_max(const model::ItemList& list) { return list.count() + list.size_of_view - 1; }

// The library rows, sequence rows, New and Delete of each library's page.
struct LibraryIds {
    skin::IdRange library_rows;
    skin::IdRange sequence_rows;
    int32_t new_entry;
    int32_t delete_entry;
};
// kIds is indexed by the SequenceList value, so its rows must stay in the order of that enum:
// combo, macro, emulation.
const LibraryIds& ids_of(SequenceList which) {
    static const std::array<LibraryIds, kSequenceListCount> kIds{{
        {skin::kComboLibraryRows, skin::kComboSequenceRows, skin::kComboNew, skin::kComboDelete},
        {skin::kMacroLibraryRows, skin::kMacroSequenceRows, skin::kMacroNew, skin::kMacroDelete},
        {skin::kEmulateLibraryRows, skin::kEmulateSequenceRows, skin::kEmulateNew,
         skin::kEmulateDelete},
    }};
    return kIds[static_cast<std::size_t>(which)];
}

// The library a page edits; pages 1..3 only.
SequenceList list_of_page(int page) { return static_cast<SequenceList>(page - kPageSingleCombo); }
// Guards the list_of_page calls, because a page outside this range would cast to a SequenceList
// past the end of kIds.
bool has_library(int page) { return page >= kPageSingleCombo && page <= kPageEmulate; }

// Whether element `id` is a code button of pages 4..7.
bool is_code_button(int32_t id) {
    // Multimedia, mouse and power buttons each form one id range, while the function buttons span
    // several rows, so those rows are searched separately.
    if (skin::kMultimediaButtons.contains(id) || skin::kMouseButtons.contains(id) ||
        skin::kPowerButtons.contains(id)) {
        return true;
    }
    return std::any_of(skin::kFunctionButtonRows.begin(), skin::kFunctionButtonRows.end(),
                       [id](const skin::IdRange& row) { return row.contains(id); });
}

// Code buttons that show their names as a tooltip (the Mouse page has none).
bool has_tip(int32_t id) { return is_code_button(id) && !skin::kMouseButtons.contains(id); }

// Truncates toward zero: at scale 1.5 a design size of 13 becomes 19.5 and then 19.
int scaled(int design, float scale) { return static_cast<int>(static_cast<float>(design) * scale); }

// Scales the edges rather than the size, so touching rects stay joined. For example, left 10 and
// right 21 at scale 1.5 give left 15 and width 31 - 15 = 16.
QRect scaled_rect(const skin::SkinRect& r, float scale) {
    const int left = scaled(r.left, scale);
    const int top = scaled(r.top, scale);
    return QRect(left, top, scaled(r.right, scale) - left, scaled(r.bottom, scale) - top);
}

void show_control(QWidget& control, bool shown, bool enabled) {
    control.setVisible(shown);
    control.setEnabled(enabled);
}

}  // namespace

// click_wait_ calls act for every click it passes on, and hook_target_ sends hooked key messages
// to hook_key. A report that shortcuts were kept is noted only while a recording runs.
CZD30DialogKeyMapSettings::CZD30DialogKeyMapSettings(const skin::SkinContext& context,
                                                     const KeySettingsInputs& inputs,
                                                     QWidget* owner)
    : SkinnedDialog(context, inputs.faces.page(1), skin::colour_key(skin::SkinWindow::kKeySettings),
                    skin::kKeySettingsElements, owner),
      configuration_(inputs.configuration),
      tables_(inputs.key_tables),
      device_type_(inputs.device_type),
      faces_(inputs.faces),
      text_box_brush_(inputs.text_box_brush),
      session_(inputs.key_tables, inputs.device_type),
      click_wait_(kKeySettingsClickWaitMs, [this](int id) { act(id); }),
      recording_(session_, inputs.key_tables),
      hook_target_(new MessageTarget(
          [this](UINT msg, WPARAM wparam, LPARAM lparam) {
              if (msg == WM_HOOK_KEY) hook_key(wparam, lparam);
              // stop_recording_for reads and clears this flag once the recording ends, and may
              // then tell the capture limits.
              if (msg == WM_HOOK_NO_SHORTCUTS && recording() != Recording::kNone) {
                  shortcuts_kept_ = true;
              }
          },
          this)) {
    // The element array depends on the device type, so it replaces the array given to
    // SkinnedDialog before the title is read from it.
    elements() = skin::key_settings_elements(device_type_);
    setWindowTitle(QString::fromStdWString(
        skin::caption_of(elements()[static_cast<std::size_t>(
                             skin::find_element(elements(), skin::kKeySettingsTitle))],
                         context.language)));
    finish_initialisation();
    // Controls must exist before show_page, which shows, enables and fills them for the page the
    // session opens on.
    create_controls();
    session_.open(configuration_, configuration_.edit_target);
    show_page(session_.page());
}

// Releases the keyboard capture if a recording is still running when the window is destroyed.
CZD30DialogKeyMapSettings::~CZD30DialogKeyMapSettings() {
    if (recording_.running() != Recording::kNone) context().services.stop_capture();
}

HWND CZD30DialogKeyMapSettings::hook_window() const { return hook_target_->hwnd(); }

void CZD30DialogKeyMapSettings::done(int result) {
    // However the window ends, the desktop gets its keyboard back.
    stop_recording();
    SkinnedDialog::done(result);
}

void CZD30DialogKeyMapSettings::create_controls() {
    const float s = scale();
    const bool english = model::is_english(context().language);
    // A single validator, owned by the window, serves both numeric edits. It allows at most nine
    // digits, so a typed number stays below one thousand million.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), this);
    // english_shift moves the design rect sideways on the English layout before it is scaled.
    auto make_numeric = [&](skin::SkinRect r, int english_shift, const char* name) {
        if (english) {
            r.left += english_shift;
            r.right += english_shift;
        }
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setGeometry(scaled_rect(r, s));
        edit->setValidator(digits);
        edit->setFrame(false);
        edit->setFont(context().fonts.font(scaled(kNumericEditFontSize, s)));
        skin::apply_text_box_colours(*edit, text_box_brush_);
        return edit;
    };
    cycles_edit_ = make_numeric(skin::kCyclesEdit, skin::kCyclesEditEnglishShift, "edit1001");
    delay_edit_ = make_numeric(skin::kDelayEdit, skin::kDelayEditEnglishShift, "edit1002");
    // Every keystroke in either edit goes straight to the session through its handler, which may
    // rewrite the text with the clamped value.
    connect(cycles_edit_, &QLineEdit::textChanged, this, [this] { numeric_edit_changed(); });
    connect(delay_edit_, &QLineEdit::textChanged, this, [this] { delay_edit_changed(); });

    in_place_edit_ = new QLineEdit(this);
    in_place_edit_->setObjectName("edit1003");
    in_place_edit_->setAlignment(Qt::AlignCenter);
    in_place_edit_->setFrame(false);
    in_place_edit_->setFont(context().fonts.font(scaled(kNumericEditFontSize, s)));
    skin::apply_text_box_colours(*in_place_edit_, text_box_brush_);
    // The in-place edit stays hidden and disabled until open_in_place_edit places it over a row.
    show_control(*in_place_edit_, false, false);
    // Enter and the loss of focus both end the edit.
    connect(in_place_edit_, &QLineEdit::editingFinished, this, [this] { commit_in_place_edit(); });

    combination_box_ = new QPlainTextEdit(this);
    combination_box_->setObjectName("edit1005");
    combination_box_->setGeometry(scaled_rect(skin::kComboEditBox, s));
    // The box is read-only because before_paint replaces its text from the session.
    combination_box_->setReadOnly(true);
    combination_box_->setFrameShape(QFrame::NoFrame);
    combination_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    combination_box_->setFont(context().fonts.font(scaled(kCombinationFontSize, s)));
    skin::apply_text_box_colours(*combination_box_, text_box_brush_);
    skin::hide_caret(*combination_box_);

    library_bar_ = new skin::CSkinScrollBar(Qt::Vertical, this);
    sequence_bar_ = new skin::CSkinScrollBar(Qt::Vertical, this);
    library_bar_->setObjectName("bar1006");
    sequence_bar_->setObjectName("bar1007");
    // Both bars report raw scroll requests, and scroll_bar_to turns those into positions.
    connect(library_bar_, &skin::CSkinScrollBar::scrolled, this,
            [this](int request, int position) { library_scrolled(request, position); });
    connect(sequence_bar_, &skin::CSkinScrollBar::scrolled, this,
            [this](int request, int position) { sequence_scrolled(request, position); });

    // The tooltip palette is application-wide in Qt, so these colours apply to every tooltip shown
    // after the window is created.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, skin::colour_from_bgr(kTipBackground));
    tips.setColor(QPalette::ToolTipText, skin::colour_from_bgr(kTipText));
    QToolTip::setPalette(tips);
}

// Page 0 marks elements common to all pages; every other element is taken only on its own page.
bool CZD30DialogKeyMapSettings::accepts_element(const skin::SkinElement& e, int) const {
    const int page = skin::key_settings_page_of(e.id);
    return page == 0 || page == session_.page();
}

// ---- pages and scroll bars ----

void CZD30DialogKeyMapSettings::show_page(int page) {
    session_.show_page(page);
    // The page the session reports after the request is the page the rest of this method sets up.
    page = session_.page();
    set_faces(faces_.page(page));
    // Clearing tip_ lets update_tip show the new page's tip even when the mouse rests on a button
    // with the same text.
    tip_.clear();
    QToolTip::hideText();
    // On Macro this edit holds the play count, and on Emulate it holds the delay (see
    // numeric_edit_changed).
    show_control(*cycles_edit_, page == kPageMacro || page == kPageEmulate,
                 page == kPageMacro || page == kPageEmulate);
    // The delay edit is shown but disabled on Macro; the next line enables it when the working
    // macro uses auto delay.
    show_control(*delay_edit_, page == kPageMacro, false);
    enable_auto_delay_edit();
    show_control(*in_place_edit_, false, false);
    show_control(*combination_box_, page == kPageSingleCombo, page == kPageSingleCombo);
    // The bars are placed first and then given ranges from the new page's lists, so their thumbs
    // start where the rows start.
    place_bars();
    reset_library_bar();
    reset_sequence_bar();
    update();
}

// Edit 1002 holds the fixed delay of an auto-delay macro. Showing the Macro
// page disables it and Record delay disables it; Auto delay enables it, and
// so does showing a macro that plays with the fixed delay. Nothing else
// changes it.
void CZD30DialogKeyMapSettings::enable_auto_delay_edit() {
    if (session_.page() == kPageMacro &&
        session_.lists(SequenceList::kMacro).working.is_auto_interval) {
        delay_edit_->setEnabled(true);
    }
}

void CZD30DialogKeyMapSettings::place_bars() {
    const float s = scale();
    const int page = session_.page();
    library_bar_->setVisible(has_library(page));
    sequence_bar_->setVisible(page == kPageMacro || page == kPageEmulate);
    // Page 1 has no record list, and its library bar has a place of its own.
    const skin::SkinRect library =
        page == kPageSingleCombo ? skin::kLibraryBarPage1 : skin::kLibraryBarPage23;
    library_bar_->setGeometry(scaled_rect(library, s));
    sequence_bar_->setGeometry(scaled_rect(skin::kSequenceBarPage23, s));
    // The skin cell is scaled with the same truncation as the rects.
    const int cell = static_cast<int>(static_cast<float>(skin::kScrollBarSkinCell) * s);
    library_bar_->set_skin(faces_.scroll_bar_skin, cell);
    sequence_bar_->set_skin(faces_.scroll_bar_skin, cell);
}

void CZD30DialogKeyMapSettings::reset_library_bar() {
    const int page = session_.page();
    if (!has_library(page)) return;
    // list_of_page is valid here because has_library has accepted the page.
    const model::ItemList& library = session_.lists(list_of_page(page)).library;
    // The thumb stands where the rows start, so bar and rows agree.
    library_bar_->set_scroll_info(
        {skin::kScrollInfoAll, 0, bar_max(library), library.size_of_view, library.view_start_at});
}

void CZD30DialogKeyMapSettings::reset_sequence_bar() {
    const int page = session_.page();
    if (page != kPageMacro && page != kPageEmulate) {
        // A page without a record list gets an empty range, so the hidden bar keeps no old
        // position.
        sequence_bar_->set_scroll_info({skin::kScrollInfoAll, 0, 0, 0, 0});
        return;
    }
    const model::ItemList& working = session_.lists(list_of_page(page)).working;
    sequence_bar_->set_scroll_info(
        {skin::kScrollInfoAll, 0, bar_max(working), working.size_of_view, working.view_start_at});
}

namespace {

// Moves `bar` for a scroll request, within its range, and gives its new
// position.
int scroll_bar_to(skin::CSkinScrollBar& bar, int request, int position) {
    // Line requests move by one and page requests move by info.page, and thumb tracking takes the
    // dragged position.
    skin::ScrollInfo info = bar.scroll_info();
    int pos = info.pos;
    switch (request) {
        case skin::kPartLineUp: pos -= 1; break;
        case skin::kPartLineDown: pos += 1; break;
        case skin::kPartPageUp: pos -= info.page; break;
        case skin::kPartPageDown: pos += info.page; break;
        case skin::kScrollThumbTrack: pos = position; break;
        // Any other request keeps the current position.
        default: break;
    }
    // For example, with max 15 and page 6 positions clamp to 0..10, so a line down from 10 stays
    // at 10 and a page up from 3 gives 0.
    info.pos = std::clamp(pos, 0, std::max(0, info.max - info.page + 1));
    // Only the position is written back; range and page stay as they were.
    info.mask = skin::kScrollInfoPos;
    bar.set_scroll_info(info);
    return info.pos;
}

}  // namespace

void CZD30DialogKeyMapSettings::library_scrolled(int request, int position) {
    const int page = session_.page();
    if (!has_library(page)) return;
    // After the library view moves, the record bar and the auto-delay edit are brought in line
    // with the working list the session now holds.
    session_.scroll_library(list_of_page(page), scroll_bar_to(*library_bar_, request, position));
    reset_sequence_bar();
    enable_auto_delay_edit();
    update();
}

void CZD30DialogKeyMapSettings::sequence_scrolled(int request, int position) {
    const int page = session_.page();
    if (page != kPageMacro && page != kPageEmulate) return;
    session_.scroll_sequence(list_of_page(page), scroll_bar_to(*sequence_bar_, request, position));
    update();
}

// ---- clicks ----

void CZD30DialogKeyMapSettings::on_command(int id) { click_wait_.click(id); }

void CZD30DialogKeyMapSettings::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only a left double click tells click_wait_ that the pending click is part of a double click.
    if (event->button() == Qt::LeftButton) click_wait_.double_click();
}

void CZD30DialogKeyMapSettings::act(int id) {
    // An open in-place edit is committed first. The click then counts only if it is OK or Cancel,
    // so a click anywhere else just ends the edit.
    if (renaming_row_ >= 0) {
        commit_in_place_edit();
        if (id != skin::kKeySettingsOk && id != skin::kKeySettingsCancel) return;
    }
    // A click that stops a running recording is passed on only when stop_recording_for says it
    // goes on.
    if (recording_.stops_on(id) && !stop_recording_for(id)) return;
    // Tabs and the window buttons are handled before the page handlers, so they work on every
    // page.
    if (act_on_common(id)) return;
    switch (session_.page()) {
        case kPageSingleCombo: act_on_single_combo(id); break;
        case kPageMacro: act_on_macro(id); break;
        case kPageEmulate:
            if (id == skin::kEmulateRecord) {
                start_recording(Recording::kEmulation);
            } else {
                act_on_library(SequenceList::kEmulation, id);
            }
            break;
        // Pages after Emulate are the code-button pages.
        default: act_on_code_button(id); break;
    }
}

bool CZD30DialogKeyMapSettings::act_on_common(int id) {
    if (skin::kKeySettingsTabs.contains(id)) {
        // Tab indexes count from 0 and pages count from 1.
        show_page(skin::kKeySettingsTabs.index_of(id) + 1);
        return true;
    }
    switch (id) {
        case skin::kKeySettingsOk:
            // OK is the only place where the session is committed to the configuration; Cancel and
            // Close drop the edits.
            session_.commit(configuration_);
            update();
            accept();
            return true;
        case skin::kKeySettingsCancel:
        case skin::kKeySettingsClose: reject(); return true;
        case skin::kKeySettingsClear:
            session_.clear();
            // Clear and Default can change every page's data, so the page is shown again to reset
            // bars, edits and tip.
            show_page(session_.page());
            return true;
        case skin::kKeySettingsDefault:
            session_.restore_default();
            show_page(session_.page());
            return true;
        default: return false;
    }
}

void CZD30DialogKeyMapSettings::act_on_single_combo(int id) {
    const bool single = session_.single_mode();
    switch (id) {
        case skin::kSingleModeRadio:
        case skin::kComboModeRadio: session_.set_single_mode(!single); break;
        case skin::kSingleCapture:
            if (single) start_recording(Recording::kSingleCapture);
            break;
        case skin::kComboRecord:
            if (!single) start_recording(Recording::kCombination);
            break;
        // The virtual keyboard buttons leave a running capture or recording
        // alone, and do nothing while it runs.
        case skin::kSingleVirtualKeyboard:
            if (single && recording() == Recording::kNone) pick_single_key();
            break;
        case skin::kComboVirtualKeyboard:
            if (!single && recording() == Recording::kNone &&
                !session_.lists(SequenceList::kCombo).library.empty()) {
                pick_combination();
            }
            break;
        case skin::kComboNew:
        case skin::kComboDelete:
            if (!single) act_on_library(SequenceList::kCombo, id);
            // New and Delete return early because act_on_library repaints by itself; in single
            // mode they do nothing.
            return;
        // Library rows and any other id go to act_on_library, which returns without repainting for
        // ids it does not know.
        default: act_on_library(SequenceList::kCombo, id); return;
    }
    update();
}

void CZD30DialogKeyMapSettings::act_on_library(SequenceList which, int id) {
    const LibraryIds& ids = ids_of(which);
    if (ids.library_rows.contains(id)) {
        const int row = ids.library_rows.index_of(id);
        const RowClick click = session_.click_library_row(which, row);
        // A click on the selected row asks for a rename. A click that selects another row changes
        // the working list, so the record bar follows.
        if (click == RowClick::kRename) {
            open_in_place_edit(id, session_.lists(which).library.text_at(row));
        } else if (click == RowClick::kSelected) {
            reset_sequence_bar();
        }
    } else if (id == ids.new_entry) {
        add_library_entry(which);
    } else if (id == ids.delete_entry) {
        if (session_.delete_library_entry(which)) {
            // The library has one entry fewer, so the bar's range shrinks by one.
            library_bar_->adjust_range(-1);
            reset_sequence_bar();
        }
    } else if (which != SequenceList::kCombo && ids.sequence_rows.contains(id)) {
        session_.click_sequence_row(which, ids.sequence_rows.index_of(id));
    } else {
        return;
    }
    enable_auto_delay_edit();
    update();
}

void CZD30DialogKeyMapSettings::act_on_macro(int id) {
    LibraryPair& pair = session_.lists(SequenceList::kMacro);
    model::ItemList& macro = pair.working;
    const auto& modes = skin::kMacroPlayModeRadios;
    // mode points into kMacroPlayModeRadios, and its offset is the play mode number stored in the
    // macro.
    const auto* mode = std::find(modes.begin(), modes.end(), id);
    if (id == skin::kMacroRecord) {
        start_recording(Recording::kMacro);
        return;
    }
    if (mode != modes.end()) {
        macro.play_mode = static_cast<int>(mode - modes.begin());
        // Each change to the working macro below is followed by pair.write_back before the
        // repaint.
        pair.write_back();
        cycles_edit_->setEnabled(macro.play_mode == model::kPlayModeRepeat);
        // The cycle count can be edited only for the repeat mode, which takes the focus so that
        // the count can be typed.
        if (macro.play_mode == model::kPlayModeRepeat) cycles_edit_->setFocus();
    } else if (id == skin::kMacroAutoDelay) {
        // The delay in edit 1002 goes to the session before use_auto_delay rewrites the macro's
        // delays.
        session_.set_macro_delay(typed_number(delay_edit_->text().toStdWString()));
        use_auto_delay(macro);
        pair.write_back();
        delay_edit_->setEnabled(true);
        delay_edit_->setFocus();
        // The record bar is reset because the list has just been rewritten.
        reset_sequence_bar();
    } else if (id == skin::kMacroRecordDelay) {
        use_recorded_delays(macro);
        pair.write_back();
        delay_edit_->setEnabled(false);
        reset_sequence_bar();
    } else if (skin::kMacroSequenceRows.contains(id)) {
        click_macro_row(skin::kMacroSequenceRows.index_of(id));
    } else {
        act_on_library(SequenceList::kMacro, id);
        return;
    }
    update();
}

// A click on a record row selects it; a click on the selected row opens the
// in-place edit when the row holds a delay.
void CZD30DialogKeyMapSettings::click_macro_row(int row) {
    const model::ItemList& macro = session_.lists(SequenceList::kMacro).working;
    // Clicks on rows below the last entry are ignored.
    if (row < 0 || macro.view_start_at + row >= macro.count()) return;
    // A true result means the click selected the row, so nothing more happens; only a click on the
    // row already selected goes on.
    if (session_.click_sequence_row(SequenceList::kMacro, row)) return;
    // delay_edit_text yields a value only for a row that holds a delay.
    const std::optional<std::wstring> delay = delay_edit_text(macro.text_at(row));
    if (!delay) return;
    open_in_place_edit(skin::kMacroSequenceRows.at(row), *delay);
    // This is set after open_in_place_edit, which clears it, so that commit_in_place_edit writes a
    // delay rather than renaming.
    editing_delay_ = true;
}

// Keeps the row for macro_menu_command. A right click off the Macro page or on an empty row opens
// no menu.
bool CZD30DialogKeyMapSettings::open_macro_menu(int id) {
    if (session_.page() != kPageMacro || !skin::kMacroSequenceRows.contains(id)) return false;
    const int row = skin::kMacroSequenceRows.index_of(id);
    const model::ItemList& macro = session_.lists(SequenceList::kMacro).working;
    if (macro.view_start_at + row >= macro.count()) return false;
    menu_row_ = row;
    return true;
}

void CZD30DialogKeyMapSettings::macro_menu_command(int command) {
    // Nothing happens while menu_row_ is negative, that is, when no row has been taken.
    if (menu_row_ < 0) return;
    LibraryPair& pair = session_.lists(SequenceList::kMacro);
    apply_menu_command(pair.working, tables_, command, menu_row_);
    pair.write_back();
    reset_sequence_bar();
    update();
}

void CZD30DialogKeyMapSettings::show_macro_menu(QPoint global) {
    const bool english = model::is_english(context().language);
    auto caption = [english](const MacroMenuEntry& e) {
        return QString::fromStdWString(std::wstring(english ? e.english : e.chinese));
    };
    QMenu menu(this);
    QMenu* submenu = nullptr;
    // kMacroMenu is a flat list. An entry with command 0 opens a submenu that takes the entries
    // after it, and an entry with an empty Chinese caption ends that submenu.
    for (const MacroMenuEntry& e : kMacroMenu) {
        if (e.chinese.empty()) {
            submenu = nullptr;
        } else if (e.command == 0) {
            submenu = menu.addMenu(caption(e));
        } else {
            QAction* action = (submenu != nullptr ? submenu : &menu)->addAction(caption(e));
            action->setData(e.command);
        }
    }
    // exec blocks until the menu closes, and a null action means the menu was dismissed.
    if (const QAction* chosen = menu.exec(global)) macro_menu_command(chosen->data().toInt());
}

void CZD30DialogKeyMapSettings::mouseReleaseEvent(QMouseEvent* event) {
    // A right release opens the macro menu and never reaches SkinnedDialog; releases of other
    // buttons go on as usual.
    if (event->button() == Qt::RightButton) {
        const QPoint p = event->position().toPoint();
        if (open_macro_menu(command_at({p.x(), p.y()}))) {
            show_macro_menu(event->globalPosition().toPoint());
        }
        return;
    }
    SkinnedDialog::mouseReleaseEvent(event);
}

// ---- capture and recording ----

void CZD30DialogKeyMapSettings::start_recording(Recording what) {
    if (!recording_.can_start(what)) {
        update();
        return;
    }
    // The capture limits are told before a capture starts whenever the services report that they
    // have not yet been told.
    if (context().services.capture_limits_untold()) tell_capture_limits();
    recording_.start(what);
    // Cleared for each recording, so only a no-shortcuts message during this recording counts.
    shortcuts_kept_ = false;
    // If the capture cannot start, recording_ drops the recording and the user gets a message; the
    // bar and the view are refreshed either way.
    if (!context().services.start_capture(this, hook_window())) {
        recording_.abandon();
        const bool english = model::is_english(context().language);
        context().services.message_box(
            this, std::wstring(english ? kCaptureFailedEnglish : kCaptureFailedChinese),
            windowTitle().toStdWString(), skin::MessageButtons::kOk,
            skin::MessageIcon::kExclamation);
    }
    reset_sequence_bar();
    update();
}

void CZD30DialogKeyMapSettings::stop_recording() {
    if (recording_.running() == Recording::kNone) return;
    // Stops as Cancel would, with Cancel's id.
    recording_.stop(skin::kKeySettingsCancel);
    context().services.stop_capture();
}

bool CZD30DialogKeyMapSettings::stop_recording_for(int id) {
    // recording_ decides whether the click that stopped it also does its own action, and the
    // capture is released in both cases.
    const bool goes_on = recording_.stop(id);
    context().services.stop_capture();
    reset_sequence_bar();
    update();
    // Told once the keys are recorded, so that none is lost to the message
    // or taken from the keys that answer it.
    if (std::exchange(shortcuts_kept_, false) && context().services.shortcuts_kept_untold()) {
        tell_capture_limits();
    }
    return goes_on;
}

void CZD30DialogKeyMapSettings::tell_capture_limits() {
    const bool english = model::is_english(context().language);
    context().services.message_box(
        this, std::wstring(english ? kCaptureLimitsEnglish : kCaptureLimitsChinese),
        windowTitle().toStdWString(), skin::MessageButtons::kOk, skin::MessageIcon::kInformation);
}

void CZD30DialogKeyMapSettings::hook_key(WPARAM wparam, LPARAM lparam) {
    // Each hooked key goes to recording_. The view is refreshed only when the outcome says
    // something changed, and any report is shown in a message box.
    const HookOutcome outcome = recording_.take(wparam, lparam);
    if (outcome.changed) {
        reset_sequence_bar();
        update();
    }
    if (outcome.report) {
        context().services.message_box(this, *outcome.report, windowTitle().toStdWString(),
                                       skin::MessageButtons::kOk, skin::MessageIcon::kNone);
    }
}

void CZD30DialogKeyMapSettings::show_recording_state() {
    struct RecordControls {
        Recording what;
        int32_t button;
        int32_t start_label;
        int32_t stop_label;
    };
    // For each kind of recording there is a button kept checked while it runs, a start caption
    // shown while it does not run and a stop caption shown while it does.
    static constexpr RecordControls kControls[] = {
        {Recording::kSingleCapture, skin::kSingleCapture, skin::kSingleCaptureLabel,
         skin::kSingleCaptureStopLabel},
        {Recording::kCombination, skin::kComboRecord, skin::kComboRecordLabel,
         skin::kComboRecordStopLabel},
        {Recording::kMacro, skin::kMacroRecord, skin::kMacroRecordLabel,
         skin::kMacroRecordStopLabel},
        {Recording::kEmulation, skin::kEmulateRecord, skin::kEmulateRecordLabel,
         skin::kEmulateRecordStopLabel},
    };
    skin::ElementArray& e = elements();
    for (const RecordControls& c : kControls) {
        // running() names a single kind, so at most one row of kControls shows as running.
        const bool running = recording_.running() == c.what;
        skin::set_checked(e, c.button, running);
        e[static_cast<std::size_t>(skin::find_element(e, c.start_label))].text_visible = !running;
        e[static_cast<std::size_t>(skin::find_element(e, c.stop_label))].text_visible = running;
    }
}

void CZD30DialogKeyMapSettings::act_on_code_button(int id) {
    if (!is_code_button(id)) return;
    const int index = skin::find_element(elements(), id);
    // The button's value2 is the code it stands for, and before_paint checks the button whose
    // value2 equals the page's code.
    session_.click_code(session_.page(), elements()[static_cast<std::size_t>(index)].value2);
    update();
}

void CZD30DialogKeyMapSettings::add_library_entry(SequenceList which) {
    session_.add_library_entry(which);
    // The library has one entry more, so the bar's range grows by one before the new entry's name
    // opens for editing.
    library_bar_->adjust_range(1);
    reset_sequence_bar();
    update();
    const model::ItemList& library = session_.lists(which).library;
    // The new entry holds the cursor, and its row is the one edited, starting from the session's
    // suggested name.
    open_in_place_edit(ids_of(which).library_rows.at(library.cursor_pos),
                       session_.new_entry_name(which, context().language));
}

// ---- the in-place edit ----

void CZD30DialogKeyMapSettings::open_in_place_edit(int row_id, const std::wstring& text) {
    const int index = skin::find_element(elements(), row_id);
    const skin::SkinRect& r = elements()[static_cast<std::size_t>(index)].rect;
    // The edit takes the row element's rect as it is.
    in_place_edit_->setGeometry(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    in_place_edit_->setText(QString::fromStdWString(text));
    show_control(*in_place_edit_, true, true);
    in_place_edit_->setFocus();
    in_place_edit_->selectAll();
    // A renaming_row_ of zero or more marks an open edit; act and commit_in_place_edit both test
    // it.
    renaming_row_ = row_id;
    // Each edit starts as a rename; click_macro_row sets editing_delay_ afterwards for a delay
    // row.
    editing_delay_ = false;
}

void CZD30DialogKeyMapSettings::commit_in_place_edit() {
    if (renaming_row_ < 0) return;
    const int row_id = renaming_row_;
    renaming_row_ = -1;  // hiding the edit takes its focus and ends the edit again
    if (editing_delay_) {
        editing_delay_ = false;
        LibraryPair& pair = session_.lists(SequenceList::kMacro);
        // The edited delay replaces the record at cursor_pos, the row click_macro_row found
        // already selected.
        const int delay = edited_delay(in_place_edit_->text().toStdWString());
        pair.working.put_text(pair.working.cursor_pos, model::delay_entry(delay));
        pair.write_back();
        show_control(*in_place_edit_, false, false);
        update();
        return;
    }
    // Each library's row range is tried in turn, and the one holding row_id gets the new name.
    for (int p = kPageSingleCombo; p <= kPageEmulate; ++p) {
        const SequenceList which = list_of_page(p);
        const skin::IdRange rows = ids_of(which).library_rows;
        if (rows.contains(row_id)) {
            session_.rename_library_row(which, rows.index_of(row_id),
                                        in_place_edit_->text().toStdWString());
        }
    }
    show_control(*in_place_edit_, false, false);
    update();
}

// ---- the virtual keyboard ----

int CZD30DialogKeyMapSettings::run_virtual_keyboard(int mode) {
    // pick_ carries the current key into the picker and the choice out of it.
    ZD30DialogVirtual picker(context(), faces_.virtual_keyboard(), tables_, mode, pick_,
                             text_box_brush_, this);
    return context().services.run_modal(picker);
}

void CZD30DialogKeyMapSettings::pick_single_key() {
    const int selected = session_.selected_key();
    // The picker works in key codes and the session in extended virtual keys, hence the conversion
    // both ways; -1 and kNoKey both mean no key.
    pick_.key = selected == kNoKey ? -1 : model::to_key_code(tables_, selected);
    // A cancelled picker leaves the selection as it was.
    if (run_virtual_keyboard(kVirtualSingle) != skin::kDialogOk) return;
    session_.set_selected_key(pick_.key < 0 ? kNoKey : model::to_extended_vk(tables_, pick_.key));
}

void CZD30DialogKeyMapSettings::pick_combination() {
    if (run_virtual_keyboard(kVirtualCombination) != skin::kDialogOk) return;
    session_.set_combination_codes(pick_.combination);
}

// ---- edits ----

void CZD30DialogKeyMapSettings::set_edit_text(QLineEdit& edit, int value) {
    // The text is set only when it differs, so a value being typed is not rewritten under the
    // user.
    const QString text = QString::number(value);
    if (edit.text() != text) edit.setText(text);
}

void CZD30DialogKeyMapSettings::numeric_edit_changed() {
    // typed_number returns a long long, so any nine-digit entry fits before the session clamps it.
    const long long typed = typed_number(cycles_edit_->text().toStdWString());
    if (session_.page() == kPageEmulate) {
        const int delay = session_.set_emulation_delay(typed);
        // Only a value clamped downward is written back, so an empty or too small delay stays as
        // typed while the session keeps its own value.
        if (typed > delay) set_edit_text(*cycles_edit_, delay);
    } else if (session_.page() == kPageMacro) {
        const int cycles = session_.set_macro_cycles(typed);
        // Any difference is written back, so a count that the session raises or lowers replaces
        // the typed text.
        if (typed != cycles) set_edit_text(*cycles_edit_, cycles);
    }
}

void CZD30DialogKeyMapSettings::delay_edit_changed() {
    if (session_.page() != kPageMacro) return;
    const long long typed = typed_number(delay_edit_->text().toStdWString());
    const int delay = session_.set_macro_delay(typed);
    // As on Emulate, only a delay clamped downward replaces the typed text.
    if (typed > delay) set_edit_text(*delay_edit_, delay);
}

// ---- painting ----

void CZD30DialogKeyMapSettings::show_rows(skin::IdRange rows, const model::ItemList& list) {
    for (int row = 0; row < rows.count; ++row) {
        const int index = skin::find_element(elements(), rows.at(row));
        skin::SkinElement& e = elements()[static_cast<std::size_t>(index)];
        // Rows count from the view start: text_at and cursor_pos are used with view rows, as the
        // selection test below shows.
        skin::caption_of(e, context().language) = list.text_at(row);
        // An empty list keeps its cursor at row 0; a row without an entry
        // shows no selection.
        e.checked = row == list.cursor_pos && list.view_start_at + row < list.count();
    }
}

// Runs before each paint and brings elements and edits in line with the session, so the handlers
// only change the session and call update.
void CZD30DialogKeyMapSettings::before_paint() {
    const int page = session_.page();
    skin::ElementArray& e = elements();
    show_recording_state();
    if (page == kPageSingleCombo) {
        const bool single = session_.single_mode();
        // Each radio and its label are checked together.
        for (const int32_t id : {skin::kSingleModeRadio, skin::kSingleModeLabel})
            skin::set_checked(e, id, single);
        for (const int32_t id : {skin::kComboModeRadio, skin::kComboModeLabel})
            skin::set_checked(e, id, !single);
        const int key_label = skin::find_element(e, skin::kSingleKeyLabel);
        skin::caption_of(e[static_cast<std::size_t>(key_label)], context().language) =
            session_.selected_key_name();
        show_rows(skin::kComboLibraryRows, session_.lists(SequenceList::kCombo).library);
        const QString combination = QString::fromStdWString(session_.combination_text());
        // The text is set only when it changed, so the box keeps its scroll position between
        // paints.
        if (combination_box_->toPlainText() != combination) {
            combination_box_->setPlainText(combination);
        }
    } else if (page == kPageMacro || page == kPageEmulate) {
        const SequenceList which = list_of_page(page);
        const LibraryPair& pair = session_.lists(which);
        show_rows(ids_of(which).library_rows, pair.library);
        show_rows(ids_of(which).sequence_rows, pair.working);
        if (page == kPageMacro) {
            for (int mode = 0; mode < static_cast<int>(skin::kMacroPlayModeRadios.size()); ++mode)
                skin::set_checked(e, skin::kMacroPlayModeRadios[static_cast<std::size_t>(mode)],
                                  pair.working.play_mode == mode);
            skin::set_checked(e, skin::kMacroAutoDelay, pair.working.is_auto_interval);
            skin::set_checked(e, skin::kMacroRecordDelay, !pair.working.is_auto_interval);
            set_edit_text(*cycles_edit_, pair.working.cycles);
            set_edit_text(*delay_edit_, pair.working.delay);
        } else {
            // On Emulate the cycles edit shows the delay.
            set_edit_text(*cycles_edit_, pair.working.delay);
        }
    } else {
        // Code pages check the one button whose value2 equals the page's code; a code with no
        // button leaves none checked.
        const int code = session_.code_of_page(page);
        for (skin::SkinElement& button : e) {
            if (skin::key_settings_page_of(button.id) == page && is_code_button(button.id))
                button.checked = button.value2 == code;
        }
    }
}

// ---- tooltips ----

void CZD30DialogKeyMapSettings::mouseMoveEvent(QMouseEvent* event) {
    SkinnedDialog::mouseMoveEvent(event);
    update_tip();
}

void CZD30DialogKeyMapSettings::leaveEvent(QEvent* event) {
    SkinnedDialog::leaveEvent(event);
    update_tip();
}

void CZD30DialogKeyMapSettings::update_tip() {
    std::wstring tip;
    const skin::Point p = mouse_point();
    const int id = command_at(p);
    if (has_tip(id)) {
        tip = skin::tip_of(elements()[static_cast<std::size_t>(skin::find_element(elements(), id))],
                           context().language);
    }
    // The tip is shown again only when its text changes, so moving within one button does not move
    // it.
    if (tip == tip_) return;
    tip_ = tip;
    if (tip_.empty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(mapToGlobal(QPoint(p.x, p.y)), QString::fromStdWString(tip_), this);
    }
}

// ---- the keyboard and assistive technology ----

namespace {

// The groups the arrow keys walk.
enum Group : int { kTabs = 1, kModes, kPlayModes, kDelayModes, kCodeButtons, kLibrary, kSequence };

struct Radio {
    int32_t id;
    int group;
    int32_t name_label;  // 0: the label drawn on it
};
// The group numbers tell which radios the arrow keys walk together; Single and Combo are named by
// the captions drawn on them.
constexpr std::array<Radio, 7> kRadios{{
    {skin::kSingleModeRadio, kModes, 0},
    {skin::kComboModeRadio, kModes, 0},
    {skin::kMacroPlayModeRadios[0], kPlayModes, skin::kMacroPlayModeLabels[0]},
    {skin::kMacroPlayModeRadios[1], kPlayModes, skin::kMacroPlayModeLabels[1]},
    {skin::kMacroPlayModeRadios[2], kPlayModes, skin::kMacroPlayModeLabels[2]},
    {skin::kMacroAutoDelay, kDelayModes, skin::kMacroAutoDelayLabel},
    {skin::kMacroRecordDelay, kDelayModes, skin::kMacroRecordDelayLabel},
}};

bool is_library_row(int32_t id) {
    return skin::kComboLibraryRows.contains(id) || skin::kMacroLibraryRows.contains(id) ||
           skin::kEmulateLibraryRows.contains(id);
}
bool is_sequence_row(int32_t id) {
    return skin::kMacroSequenceRows.contains(id) || skin::kEmulateSequenceRows.contains(id);
}

}  // namespace

skin::ElementTraits CZD30DialogKeyMapSettings::element_traits(int index) const {
    skin::ElementTraits traits = SkinnedDialog::element_traits(index);
    const skin::SkinElement& e = elements()[static_cast<std::size_t>(index)];
    // Labels keep the base traits unchanged.
    if (e.label) return traits;
    const auto radio =
        std::find_if(kRadios.begin(), kRadios.end(), [&e](const Radio& r) { return r.id == e.id; });
    if (skin::kKeySettingsTabs.contains(e.id)) {
        traits.role = skin::ElementRole::kPageTab;
        traits.group = kTabs;
        // Only the tab of the shown page is marked selected, with tabs counted from page 1.
        traits.selected = skin::kKeySettingsTabs.index_of(e.id) + 1 == session_.page();
    } else if (radio != kRadios.end()) {
        traits.role = skin::ElementRole::kRadio;
        traits.group = radio->group;
        traits.checkable = true;
        traits.name_label = radio->name_label;
    } else if (is_code_button(e.id)) {
        traits.group = kCodeButtons;
        traits.checkable = true;  // the code chosen
    } else if (is_library_row(e.id) || is_sequence_row(e.id)) {
        traits.role = skin::ElementRole::kListRow;
        traits.group = is_library_row(e.id) ? kLibrary : kSequence;
    } else if (skin::kComboSequenceRows.contains(e.id)) {
        traits = {};  // under the combination box, which shows their text
    } else if (e.id == skin::kSinglePromptField || e.id == skin::kEmulateDelayField) {
        traits.role = skin::ElementRole::kStaticText;  // no action: the caption on it
        traits.command = skin::kNoCommand;
    } else if (e.id == skin::kKeySettingsClose) {
        traits.name_text = &skin::kNameClose;
    }
    return traits;
}

// Each list pairs its rows with the heading that names it, and control_name relies on the library
// list coming first.
std::vector<skin::ElementList> CZD30DialogKeyMapSettings::element_lists() const {
    switch (session_.page()) {
        case kPageSingleCombo: return {{skin::kComboLibraryRows, skin::kComboLibraryHeading}};
        case kPageMacro:
            return {{skin::kMacroLibraryRows, skin::kMacroLibraryHeading},
                    {skin::kMacroSequenceRows, skin::kMacroSequenceHeading}};
        case kPageEmulate:
            return {{skin::kEmulateLibraryRows, skin::kEmulateLibraryHeading},
                    {skin::kEmulateSequenceRows, skin::kEmulateSequenceHeading}};
        default: return {};
    }
}

bool CZD30DialogKeyMapSettings::has_double_click(int index) const {
    const int32_t id = elements()[static_cast<std::size_t>(index)].id;
    // Only rows of a library or record list handle double clicks.
    return is_library_row(id) || is_sequence_row(id);
}

// A double click: its first release is dropped, its second acts as a click
// (on the selected row that opens its edit).
void CZD30DialogKeyMapSettings::run_double_click(int index) {
    const int32_t id = elements()[static_cast<std::size_t>(index)].id;
    on_command(id);
    // Telling click_wait_ of the double click between the two commands is what drops the first
    // one.
    click_wait_.double_click();
    on_command(id);
}

// The edits by what they hold, the combination box by the label over it, the
// scroll bars by the list they scroll (the library first, then the record
// list).
std::wstring CZD30DialogKeyMapSettings::control_name(const QWidget& control) const {
    const std::vector<skin::ElementList> lists = element_lists();
    const auto list_heading = [this, &lists](std::size_t list) {
        return list < lists.size() ? label_text(lists[list].heading_label) : std::wstring();
    };
    // With fewer than two lists on the page, a bar gets an empty name.
    if (&control == library_bar_) return list_heading(0);
    if (&control == sequence_bar_) return list_heading(1);
    if (&control == cycles_edit_) {
        return in_language(session_.page() == kPageEmulate ? kNameDelay : kNamePlayTimes);
    }
    if (&control == delay_edit_) return in_language(kNameAutoDelay);
    if (&control == in_place_edit_)
        return in_language(editing_delay_ ? kNameDelay : kNameEntryName);
    if (&control == combination_box_) return label_text(skin::kComboBoxHeading);
    return {};
}

// The focus starts on the tab of the page shown.
int CZD30DialogKeyMapSettings::first_focus() const {
    // Pages count from 1 and tabs count from 0.
    return skin::find_element(elements(), skin::kKeySettingsTabs.at(session_.page() - 1));
}

bool run_key_settings(const skin::SkinContext& context, const KeySettingsInputs& inputs,
                      QWidget* owner) {
    CZD30DialogKeyMapSettings window(context, inputs, owner);
    // True only when the window closed through OK, the one path that commits the session.
    return context.services.run_modal(window) == skin::kDialogOk;
}

}  // namespace zd30::keyeditor
