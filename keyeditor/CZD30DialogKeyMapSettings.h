#pragma once
// CZD30DialogKeyMapSettings, the key settings window: decides what the key
// of the configuration's edit target does in its layer, on one of seven
// pages (Single/Combo, Macro, Emulate, Multimedia, Mouse, Function, Power),
// and edits the libraries of combinations, macros and emulations. Its rules
// live in KeySettingsSession; the window maps its 212 elements, four edits
// and two skin scroll bars onto them. OK writes the assignment of the page
// shown and that page's library into the configuration.

#include <QBrush>
#include <QImage>
#include <array>
#include <functional>
#include <string>

#include "keyeditor/click_wait.h"
#include "keyeditor/hook_recording.h"
#include "keyeditor/key_settings_session.h"
#include "keyeditor/virtual_keyboard_pick.h"
#include "model/configuration.h"
#include "model/key_tables.h"
#include "skin/layouts/id_range.h"
#include "skin/layouts/key_settings_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/skinned_dialog.h"

class MessageTarget;
class QLineEdit;
class QPlainTextEdit;

namespace zd30::skin {
class CSkinScrollBar;
}

namespace zd30::keyeditor {

// The faces the window and the virtual keyboard it opens paint with, each
// asked for when first shown.
struct KeySettingsFaces {
    std::function<skin::SkinFaces(int page)> page;  // page 1..7
    const QImage* scroll_bar_skin = nullptr;        // 9 x 3 cells
    std::function<skin::SkinFaces()> virtual_keyboard;
};

// Everything the window works on, handed in by its opener.
struct KeySettingsInputs {
    model::Configuration& configuration;  // edit target, store, predefined lists
    const model::KeyTables& key_tables;
    model::DeviceType device_type;
    const KeySettingsFaces& faces;
    const QBrush& text_box_brush;  // background of the edits
};

// How long a released click waits for a possible double click.
inline constexpr int kKeySettingsClickWaitMs = 200;

class CZD30DialogKeyMapSettings : public skin::SkinnedDialog {
    Q_OBJECT
public:
    // The window for inputs.configuration.edit_target, open on the page of
    // the target's kind.
    CZD30DialogKeyMapSettings(const skin::SkinContext& context, const KeySettingsInputs& inputs,
                              QWidget* owner = nullptr);
    ~CZD30DialogKeyMapSettings() override;

    const KeySettingsSession& session() const { return session_; }
    int page() const { return session_.page(); }

    // The native controls, by their control ids 1001, 1002, 1003, 1005,
    // 1006 and 1007.
    QLineEdit* numeric_edit() const { return cycles_edit_; }
    QLineEdit* delay_edit() const { return delay_edit_; }
    QLineEdit* in_place_edit() const { return in_place_edit_; }
    QPlainTextEdit* combination_box() const { return combination_box_; }
    skin::CSkinScrollBar* library_bar() const { return library_bar_; }
    skin::CSkinScrollBar* sequence_bar() const { return sequence_bar_; }

    // Whether the in-place edit is open on a library name or a macro delay.
    bool renaming() const { return renaming_row_ >= 0 && !editing_delay_; }
    bool editing_delay() const { return renaming_row_ >= 0 && editing_delay_; }
    // The capture or recording running (Recording::kNone when none).
    Recording recording() const { return recording_.running(); }
    // The window's message target: captured keys arrive there as WM_HOOK_KEY;
    // WM_HOOK_NO_SHORTCUTS says the desktop keeps its own shortcuts from the
    // running capture (the user is told once the recording stops).
    HWND hook_window() const;
    // A right-button release over element `id`: on the Macro page's record
    // rows that hold an entry, remembers the row and returns true (the menu
    // is then shown).
    bool open_macro_menu(int id);
    // A command of the record list's menu (1135..1147) on the remembered row.
    void macro_menu_command(int command);
    // The tooltip shown for the button under the pointer (empty: none).
    const std::wstring& tip() const { return tip_; }
    // Whether a released click still waits for a possible double click.
    bool click_pending() const { return click_wait_.pending(); }
    // Shortens the double-click wait (tests).
    void set_click_wait_ms(int ms) { click_wait_.set_wait_ms(ms); }

protected:
    void on_command(int id) override;
    void before_paint() override;
    bool accepts_element(const skin::SkinElement& e, int index) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void done(int result) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    skin::ElementTraits element_traits(int index) const override;
    std::vector<skin::ElementList> element_lists() const override;
    bool has_double_click(int index) const override;
    void run_double_click(int index) override;
    int title_label() const override { return skin::kKeySettingsTitle; }
    int first_focus() const override;
    std::wstring control_name(const QWidget& control) const override;
    bool keys_captured() const override { return recording_.running() != Recording::kNone; }

private:
    void create_controls();
    void show_page(int page);
    void enable_auto_delay_edit();
    void place_bars();
    void reset_library_bar();
    void reset_sequence_bar();
    void act(int id);
    bool act_on_common(int id);
    void act_on_single_combo(int id);
    void act_on_library(SequenceList which, int id);
    void act_on_code_button(int id);
    void act_on_macro(int id);
    void click_macro_row(int row);
    void start_recording(Recording what);
    void stop_recording();
    bool stop_recording_for(int id);
    void hook_key(WPARAM wparam, LPARAM lparam);
    void tell_capture_limits();
    void show_recording_state();
    void show_macro_menu(QPoint global);
    void add_library_entry(SequenceList which);
    void open_in_place_edit(int row_id, const std::wstring& text);
    void commit_in_place_edit();
    void pick_single_key();
    void pick_combination();
    int run_virtual_keyboard(int mode);
    void library_scrolled(int request, int position);
    void sequence_scrolled(int request, int position);
    void numeric_edit_changed();
    void delay_edit_changed();
    void show_rows(skin::IdRange rows, const model::ItemList& list);
    void set_edit_text(QLineEdit& edit, int value);
    void update_tip();

    model::Configuration& configuration_;
    const model::KeyTables& tables_;
    model::DeviceType device_type_;
    const KeySettingsFaces& faces_;
    QBrush text_box_brush_;
    KeySettingsSession session_;
    VirtualKeyboardPick pick_;
    ClickWait click_wait_;
    QLineEdit* cycles_edit_ = nullptr;
    QLineEdit* delay_edit_ = nullptr;
    QLineEdit* in_place_edit_ = nullptr;
    QPlainTextEdit* combination_box_ = nullptr;
    skin::CSkinScrollBar* library_bar_ = nullptr;
    skin::CSkinScrollBar* sequence_bar_ = nullptr;
    HookRecording recording_;
    MessageTarget* hook_target_ = nullptr;
    // The running capture heard that the desktop keeps its own shortcuts.
    bool shortcuts_kept_ = false;
    int renaming_row_ = -1;       // element id of the row under the in-place edit
    bool editing_delay_ = false;  // the in-place edit holds a macro delay
    int menu_row_ = -1;           // view row of the last right click on the record list
    std::wstring tip_;
};

// Runs the key settings window for config.edit_target, owned by `owner`,
// through context.services; true when the user ended it with OK (the
// configuration then holds the new assignment and library).
bool run_key_settings(const skin::SkinContext& context, const KeySettingsInputs& inputs,
                      QWidget* owner);

}  // namespace zd30::keyeditor
