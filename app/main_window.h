#pragma once
// CZD30Dlg, the main window: the keyboard picture of the attached variant with
// its 106 elements. It opens the keyboard when it initialises and reports a
// keyboard that is missing or does not answer; it shows which keys carry an
// assignment in the selected layer, switches the layer, the programmable
// keyboard and the interface language, runs the device jobs in the progress
// window, saves and opens profiles, opens the help, hides to the
// notification area, notices the keyboard going away, and asks before it
// ends with unwritten changes. Every change of the configuration can be
// undone (Ctrl+Z) and redone (Ctrl+Y, Ctrl+Shift+Z). After a counter read it
// shows the heat view: every key tinted by its press count, with a legend,
// until the user turns it off or changes the layer or the configuration.

#include <QBrush>
#include <QIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/main_window_rules.h"
#include "app/program_state.h"
#include "app/tray_icon.h"
#include "hwi/device_watch.h"
#include "jobs/hwi_device_port.h"
#include "jobs/job_runner.h"
#include "model/configuration_history.h"
#include "skin/skinned_dialog.h"

class QAction;
class QPlainTextEdit;
class MessageTarget;

namespace zd30::app {

class CZD30Dlg;

// The windows the main window opens, set by whoever opens the main window.
// An empty opener leaves its command without effect.
struct MainWindowOpeners {
    // The key settings window for the edit target (key, layer) already set
    // in the configuration; returns its modal result (1 OK: the assignment
    // changed).
    std::function<int(CZD30Dlg&)> key_settings;
    // The backlight settings window (variants with the backlight command).
    std::function<void(CZD30Dlg&)> backlight;
    // The firmware update window.
    std::function<void(CZD30Dlg&)> firmware;
};

// What the main window uses of the outside beyond the window services.
struct MainWindowOptions {
    MainWindowOpeners openers;
    // The notification-area icon; empty: the desktop's (QSystemTrayIcon).
    std::function<std::unique_ptr<TrayIcon>(TrayIcon::Handlers)> make_tray;
    // Starts watching for keyboards coming and going; empty: the watch of the
    // backend the environment selects (inotify or udev).
    std::function<std::unique_ptr<DeviceWatch>(DeviceChangeFn)> watch_devices;
    // Folder of the help documents, with a trailing slash; empty: the share
    // folder next to the program.
    std::string help_folder;
    // The pauses of the device jobs.
    jobs::JobPauses pauses;
};

// The faces the main window shows and the progress window it runs jobs in.
struct MainWindowFaces {
    skin::SkinFaces main;
    // The progress window's faces, asked for when the first job runs (so
    // that start-up need not decode them).
    std::function<skin::SkinFaces()> progress;
    // The main window's hover face when `main` comes without it, asked for
    // the first time the pointer is over an element.
    std::function<QImage()> main_hover;
    // The main window's checked face when `main` comes without it, asked
    // for at the first paint.
    std::function<QImage()> main_checked;
};

class CZD30Dlg : public skin::SkinnedDialog {
    Q_OBJECT
public:
    enum class Opening { kOpened, kNotConnected, kOccupied };

    // The window for `state.device_type` with its faces; `context` must refer
    // to state.language and state.scale. `text_box_brush` is the
    // application's background brush of text boxes, `icon` the application
    // icon.
    CZD30Dlg(ProgramState& state, const skin::SkinContext& context, const MainWindowFaces& faces,
             const QBrush& text_box_brush, const QIcon& icon, MainWindowOptions options = {});
    // Waits for a device job that still runs (a cancelled one) before the
    // device goes.
    ~CZD30Dlg() override;

    // Opens the keyboard and probes it with a version request; on failure
    // shows "Keyboard is not connected!" or "Keyboard has be occupied!" and
    // returns which. On success sets the window up (scale, size, elements,
    // initial selection, factory keymap), starts watching for the keyboard
    // going away and returns Opened.
    Opening initialise();

    // The version text the probe read.
    const std::wstring& version_text() const { return version_; }

    // The report box (control 1001) and the text it shows.
    QPlainTextEdit* report_box() const { return report_box_; }
    const std::wstring& report() const { return report_; }

    // The runner of the window's device jobs (for the windows it opens).
    jobs::JobRunner& job_runner() { return *runner_; }

    // True once the window ended because the keyboard went away.
    bool keyboard_lost() const { return keyboard_lost_; }

    // True while the window is hidden to the notification area.
    bool hidden_to_tray() const { return hidden_to_tray_; }

    // True while the keyboard picture is the heat view of the press counts
    // (after a counter read, until the toggle, a layer change or an edit
    // brings the assignments back, or a loaded profile clears the counts).
    bool heat_view_shown() const { return heat_shown_; }

    // The history of the configuration's changes since the window set up.
    const model::ConfigurationHistory& history() const { return history_; }
    // Undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z), also offered by the
    // window's context menu.
    QAction* undo_action() const { return undo_action_; }
    QAction* redo_action() const { return redo_action_; }

    // Checks whether the keyboard is still there, as a device change does:
    // when it is no longer listed, or its connection broke, the window says
    // "Keyboard is not connected", offers to save unwritten changes, and
    // ends. After every command the window checks the connection the same
    // way.
    void on_device_change();

    // Esc and the window manager's close ask like the exit button.
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void on_command(int id) override;
    void before_paint() override;
    void paintEvent(QPaintEvent* event) override;
    void decorate(QPainter& canvas, const skin::SkinElement& e, const QRect& design_box) override;
    void decorate_canvas(QPainter& canvas) override;
    bool accepts_element(const skin::SkinElement& e, int index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    skin::ElementTraits element_traits(int index) const override;
    std::wstring element_description(int index) const override;
    int first_focus() const override;
    std::wstring control_name(const QWidget& control) const override;
    void focus_moved(int index) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Opening open_keyboard();
    void set_up();
    void start_device_watch();
    void dispatch(int id);
    void switch_language();
    void place_report_box();
    void update_report();
    void clear_hover();

    int run_job(jobs::JobType type);
    void write_keys();
    void read_all();
    void read_counters();
    void save_profile();
    void open_profile();
    void open_help();
    void hide_to_tray();
    void restore_from_tray();
    void edit_key(int key);
    void request_exit();
    void exit_from_tray();
    void end_window(int result);

    void add_history_actions();
    void refresh_history_actions();
    void record_change();
    void keyboard_holds_keys();
    enum class HistoryStep { kUndo, kRedo };
    void step_history(HistoryStep step);

    bool heat_offered() const;
    void offer_heat_view();
    void show_heat_view(bool shown);
    void decorate_heat_key(QPainter& canvas, const skin::SkinElement& key, const QRect& box) const;
    void decorate_heat_toggle(QPainter& canvas, const skin::SkinElement& toggle,
                              const QRect& box) const;

    int show_message(const std::wstring& text, skin::MessageButtons buttons,
                     skin::MessageIcon icon);
    std::wstring model_caption() const;

    ProgramState& state_;
    MainWindowOptions options_;
    std::function<skin::SkinFaces()> progress_faces_;
    QIcon icon_;
    std::wstring version_;
    QBrush text_box_brush_;
    QPlainTextEdit* report_box_ = nullptr;
    // The report tells of the key with the keyboard focus rather than the
    // one under the pointer: set by a focus move, cleared by the pointer.
    bool report_follows_focus_ = false;
    std::wstring report_;
    QTimer busy_timer_;
    jobs::HwiDevicePort port_;
    std::unique_ptr<jobs::JobRunner> runner_;
    std::unique_ptr<TrayIcon> tray_;
    model::ConfigurationHistory history_;
    QAction* undo_action_ = nullptr;
    QAction* redo_action_ = nullptr;
    std::unique_ptr<MessageTarget> device_target_;
    std::unique_ptr<DeviceWatch> watch_;
    int command_depth_ = 0;
    bool device_check_pending_ = false;
    bool ending_ = false;
    bool keyboard_lost_ = false;
    bool hidden_to_tray_ = false;
    bool heat_shown_ = false;
    // Whether the window icon has been given (after the first paint).
    bool icon_given_ = false;
};

}  // namespace zd30::app
