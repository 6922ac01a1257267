#pragma once
// CZD30Dlg, the main window: the keyboard picture of the attached variant with
// its 106 elements. It opens the keyboard when it initialises and reports a
// keyboard that is missing or does not answer; it shows which keys carry an
// assignment in the selected layer, switches the layer, the programmable
// keyboard and the interface language, and ends on its exit button.

#include <QBrush>
#include <string>

#include "app/main_window_rules.h"
#include "app/program_state.h"
#include "skin/skinned_dialog.h"

class QPlainTextEdit;

namespace zd30::app {

class CZD30Dlg : public skin::SkinnedDialog {
    Q_OBJECT
public:
    enum class Opening { kOpened, kNotConnected, kOccupied };

    // The window for `state.device_type` with its faces; `context` must refer
    // to state.language and state.scale.
    // `text_box_brush` is the application's background brush of text boxes.
    CZD30Dlg(ProgramState& state, const skin::SkinContext& context, const skin::SkinFaces& faces,
             const QBrush& text_box_brush);

    // Opens the keyboard and probes it with a version request; on failure
    // shows "Keyboard is not connected!" or "Keyboard has be occupied!" and
    // returns which. On success sets the window up (scale, size, elements,
    // initial selection, factory keymap) and returns Opened.
    Opening initialise();

    // The version text the probe read.
    const std::wstring& version_text() const { return version_; }

    // The report box (control 1001) and the text it shows.
    QPlainTextEdit* report_box() const { return report_box_; }
    const std::wstring& report() const { return report_; }

protected:
    void on_command(int id) override;
    void before_paint() override;
    void decorate(QPainter& canvas, const skin::SkinElement& e, const QRect& design_box) override;

private:
    Opening open_keyboard();
    void set_up();
    void switch_language();
    void place_report_box();
    void update_report();

    ProgramState& state_;
    std::wstring version_;
    QBrush text_box_brush_;
    QPlainTextEdit* report_box_ = nullptr;
    std::wstring report_;
};

}  // namespace zd30::app
