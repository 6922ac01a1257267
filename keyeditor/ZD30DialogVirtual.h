#pragma once
// ZD30DialogVirtual, the virtual keyboard: a full-size keyboard of 104 keys
// on which the user picks one key (single mode) or up to six keys in order
// (combination mode) with the mouse. The result is left in the
// VirtualKeyboardPick the opener hands in; the window ends with OK or
// Cancel. A double click on a key in single mode picks it and ends with OK.

#include <QBrush>
#include <QPoint>
#include <QTimer>

#include "keyeditor/click_wait.h"
#include "keyeditor/virtual_keyboard_pick.h"
#include "model/key_tables.h"
#include "skin/skinned_dialog.h"

class QPlainTextEdit;

namespace zd30::keyeditor {

// How long a released click waits for a double click, and how long a double
// click waits for its release.
inline constexpr int kVirtualClickWaitMs = 100;
inline constexpr int kVirtualDoubleClickReleaseMs = 300;

class ZD30DialogVirtual : public skin::SkinnedDialog {
    Q_OBJECT
public:
    // A picker in `mode` (kVirtualSingle or kVirtualCombination) on `pick`;
    // combination mode starts from an empty combination. `text_box_brush`
    // is the application's background brush of text boxes.
    ZD30DialogVirtual(const skin::SkinContext& context, const skin::SkinFaces& faces,
                      const model::KeyTables& tables, int mode, VirtualKeyboardPick& pick,
                      const QBrush& text_box_brush, QWidget* owner = nullptr);

    int mode() const { return mode_; }
    // The report box (control 1001).
    QPlainTextEdit* report_box() const { return report_box_; }
    // Whether a released click still waits for a possible double click.
    bool click_pending() const { return click_wait_.pending(); }
    // Shortens the double-click wait (tests).
    void set_click_wait_ms(int ms) { click_wait_.set_wait_ms(ms); }

protected:
    void on_command(int id) override;
    void before_paint() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    skin::ElementTraits element_traits(int index) const override;
    bool has_double_click(int index) const override;
    void run_double_click(int index) override;
    int title_label() const override;
    int first_focus() const override;
    std::wstring control_name(const QWidget& control) const override;

private:
    void act(int id);
    void click_key(int index);
    void finish_double_click();
    void place_report_box(const QBrush& background);
    int key_element_of(int code) const;

    const model::KeyTables& tables_;
    int mode_;
    VirtualKeyboardPick& pick_;
    QPlainTextEdit* report_box_ = nullptr;
    ClickWait click_wait_;
    QTimer double_click_release_;
    int double_click_command_ = -1;
};

}  // namespace zd30::keyeditor
