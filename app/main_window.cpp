#include "app/main_window.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <array>
#include <filesystem>

#include "app/app_texts.h"
#include "app/keyboard_version.h"
#include "app/profile_failure.h"
#include "app/program_files.h"
#include "app/qt_translations.h"
#include "app/report_text.h"
#include "hwi/device_types.h"
#include "jobs/CZD30DialogProgress.h"
#include "model/keyboard_layout.h"
#include "platform/qt/message_target.h"
#include "profile/profile_file.h"
#include "skin/element_array.h"
#include "skin/heat_map_painter.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_colour.h"
#include "skin/skin_constants.h"
#include "skin/text_box_style.h"

namespace zd30::app {
namespace {

// Clicks are ignored this long after a profile was opened.
constexpr int kBusyAfterOpenMs = 500;
// The message the device watch posts to the window (the platform's number of
// a device change).
constexpr UINT kDeviceChangeMessage = 0x0219;

// The heat map toggle under the pointer: a light wash over its resting look.
const QColor kHeatToggleHoverWash(255, 255, 255, 36);
constexpr qreal kHeatToggleRadius = 4.0;

const skin::FileRequest kProfileRequest{L"pro(*.pro)|*.pro|All Files(*.*)|*.*||", L"pro"};

std::wstring widen(std::string_view text) { return std::wstring(text.begin(), text.end()); }

std::filesystem::path file_path(const std::wstring& name) {
    return std::filesystem::path(QFile::encodeName(QString::fromStdWString(name)).toStdString());
}

std::wstring with_arguments(const std::wstring& format, const std::wstring& a,
                            const std::wstring& b = {}) {
    QString text = QString::fromStdWString(format);
    text = b.empty() ? text.arg(QString::fromStdWString(a))
                     : text.arg(QString::fromStdWString(a), QString::fromStdWString(b));
    return text.toStdWString();
}

}  // namespace

CZD30Dlg::CZD30Dlg(ProgramState& state, const skin::SkinContext& context,
                   const MainWindowFaces& faces, const QBrush& text_box_brush, const QIcon& icon,
                   MainWindowOptions options)
    : SkinnedDialog(context, faces.main, skin::colour_key(skin::SkinWindow::kMain),
                    skin::kMainWindowElements),
      state_(state),
      options_(std::move(options)),
      progress_faces_(faces.progress),
      icon_(icon),
      text_box_brush_(text_box_brush),
      port_(state.device),
      runner_(std::make_unique<jobs::JobRunner>(port_, state.key_tables, options_.pauses)) {
    if (faces.main_hover) set_hover_face_source(faces.main_hover);
    if (faces.main_checked) set_checked_face_source(faces.main_checked);
    setWindowTitle(QString::fromStdWString(model_caption()));
    busy_timer_.setSingleShot(true);
    busy_timer_.setInterval(kBusyAfterOpenMs);
    connect(&busy_timer_, &QTimer::timeout, this, [this] { state_.busy = false; });
    if (options_.help_folder.empty()) options_.help_folder = help_folder(program_share_folder());
    TrayIcon::Handlers handlers{[this] { restore_from_tray(); }, [this] { exit_from_tray(); }};
    tray_ = options_.make_tray ? options_.make_tray(std::move(handlers))
                               : make_system_tray_icon(std::move(handlers));
    add_history_actions();
}

CZD30Dlg::~CZD30Dlg() {
    watch_.reset();
    runner_.reset();
}

CZD30Dlg::Opening CZD30Dlg::initialise() {
    const Opening opening = open_keyboard();
    if (opening == Opening::kOpened) {
        set_up();
        start_device_watch();
    }
    return opening;
}

CZD30Dlg::Opening CZD30Dlg::open_keyboard() {
    auto& services = context().services;
    if (!state_.device.__createDev()) {
        services.message_box(nullptr, kTextNotConnected, kApplicationName,
                             skin::MessageButtons::kOk, skin::MessageIcon::kNone);
        return Opening::kNotConnected;
    }
    if (!read_keyboard_version(state_.device, version_)) {
        services.message_box(nullptr, kTextOccupied, kApplicationName, skin::MessageButtons::kOk,
                             skin::MessageIcon::kNone);
        return Opening::kOccupied;
    }
    return Opening::kOpened;
}

void CZD30Dlg::set_up() {
    state_.scale = primary_screen_scale();
    elements() = skin::main_window_elements(state_.device_type);
    finish_initialisation();
    select_initial_layer(elements());
    skin::set_checked(elements(), skin::kMainLanguageId, model::is_english(state_.language));
    state_.current_layer = 0;
    state_.program2 = false;
    model::reset_to_defaults(state_.configuration, state_.device_type);
    history_.restart(state_.configuration);
    refresh_history_actions();
    state_.dirty = false;
    state_.busy = false;
    place_report_box();
}

void CZD30Dlg::start_device_watch() {
    device_target_ = std::make_unique<MessageTarget>(
        [this](UINT msg, WPARAM, LPARAM) {
            if (msg == kDeviceChangeMessage) on_device_change();
        },
        this);
    const HWND target = device_target_->hwnd();
    // Runs on the watch's thread: posting is all it may do.
    DeviceChangeFn changed = [target] { PostMessage(target, kDeviceChangeMessage, 0, 0); };
    watch_ = options_.watch_devices ? options_.watch_devices(std::move(changed))
                                    : watch_devices(std::move(changed));
    if (!watch_) std::fprintf(stderr, "93TK: the keyboard cannot be watched for unplugging\n");
}

void CZD30Dlg::place_report_box() {
    const float s = scale();
    const skin::SkinRect& r = skin::kMainReportBox;
    const int left = static_cast<int>(static_cast<float>(r.left) * s);
    const int top = static_cast<int>(static_cast<float>(r.top) * s);
    report_box_ = new QPlainTextEdit(this);
    report_box_->setGeometry(left, top, static_cast<int>(static_cast<float>(r.right) * s) - left,
                             static_cast<int>(static_cast<float>(r.bottom) * s) - top);
    report_box_->setFont(context().fonts.font(static_cast<int>(kReportFontSize * s)));
    report_box_->setReadOnly(true);
    report_box_->setFrameShape(QFrame::NoFrame);
    skin::apply_text_box_colours(*report_box_, text_box_brush_);
    skin::hide_caret(*report_box_);
    // The pointer on the report box is on no key any more.
    report_box_->installEventFilter(this);
    report_box_->viewport()->installEventFilter(this);
}

bool CZD30Dlg::eventFilter(QObject* watched, QEvent* event) {
    if (report_box_ && event->type() == QEvent::Enter &&
        (watched == report_box_ || watched == report_box_->viewport())) {
        clear_hover();
    }
    return SkinnedDialog::eventFilter(watched, event);
}

// A key reached with Tab or the arrows tells its counts and layers in the
// report box as the pointer resting on it does.
void CZD30Dlg::focus_moved(int /*index*/) {
    report_follows_focus_ = true;
    update_report();
}

void CZD30Dlg::mouseMoveEvent(QMouseEvent* event) {
    report_follows_focus_ = false;
    SkinnedDialog::mouseMoveEvent(event);
}

void CZD30Dlg::clear_hover() {
    hit_test_at({-1, -1});
    update_report();
}

void CZD30Dlg::update_report() {
    if (!report_box_) return;
    const ReportInputs inputs{state_.device_type, &state_.language, &state_.key_tables,
                              &state_.configuration, state_.program2};
    skin::Point point = mouse_point();
    if (report_follows_focus_ && focused_element() >= 0) {
        const skin::SkinRect& r = elements()[static_cast<std::size_t>(focused_element())].rect;
        point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::wstring text = report_text(elements(), inputs, point.x, point.y);
    if (text == report_) return;
    report_ = std::move(text);
    report_box_->setPlainText(QString::fromStdWString(report_).replace("\r\n", "\n"));
}

std::wstring CZD30Dlg::model_caption() const { return widen(variant_name(state_.device_type)); }

int CZD30Dlg::show_message(const std::wstring& text, skin::MessageButtons buttons,
                           skin::MessageIcon icon) {
    return context().services.message_box(this, text, model_caption(), buttons, icon);
}

void CZD30Dlg::switch_language() {
    const bool to_english = !is_checked(elements(), skin::kMainLanguageId);
    state_.language = to_english ? skin::kLanguageEnglish : skin::kLanguageChinese;
    skin::set_checked(elements(), skin::kMainLanguageId, to_english);
    use_qt_language(state_.language);
}

void CZD30Dlg::on_command(int id) {
    if (state_.busy || ending_) return;
    ++command_depth_;
    dispatch(id);
    record_change();
    // A loaded profile clears the counts: nothing is left to show.
    if (!heat_offered()) show_heat_view(false);
    --command_depth_;
    // A device change that came while a command waited on a window, or an
    // exchange of the command that found the keyboard's connection broken,
    // is looked at now.
    if (command_depth_ == 0 && (device_check_pending_ || state_.device.connection_lost())) {
        device_check_pending_ = false;
        on_device_change();
    }
}

void CZD30Dlg::dispatch(int id) {
    LayerSelection selection{state_.current_layer, state_.program2};
    switch (id) {
        case skin::kNoCommand: return;
        case skin::kMainProgramSwitchId: toggle_program(elements(), selection); break;
        case skin::kMainLanguageId: switch_language(); break;
        case skin::kMainReadCounterId: read_counters(); break;
        case skin::kMainHelpId: open_help(); return;
        case skin::kMainHideId: hide_to_tray(); return;
        case skin::kMainExitId: request_exit(); return;
        case skin::kMainSaveId: save_profile(); break;
        case skin::kMainOpenId: open_profile(); break;
        case skin::kMainDefaultId:
            model::reset_to_defaults(state_.configuration, state_.device_type);
            break;
        case skin::kMainWriteKeysId: write_keys(); return;
        case skin::kMainBacklightId:
            if (options_.openers.backlight) options_.openers.backlight(*this);
            break;
        case skin::kMainReadAllId: read_all(); break;
        case skin::kMainHeatMapId: show_heat_view(!heat_shown_); break;
        case skin::kMainFirmwareId:
            if (options_.openers.firmware) options_.openers.firmware(*this);
            break;
        case skin::kMainLeftFnId:
        case skin::kMainNoFnId:
        case skin::kMainRightFnId:
            if (!select_fn(elements(), selection, id)) return;
            break;
        default:
            if (id < kFirstKeyElementId) return;
            edit_key(id - kFirstKeyElementId + 1);
            break;
    }
    // The heat view shows every layer alike: another layer is asked for
    // to see its assignments.
    if (selection.layer != state_.current_layer) show_heat_view(false);
    state_.current_layer = selection.layer;
    state_.program2 = selection.program2;
    repaint_all();
}

int CZD30Dlg::run_job(jobs::JobType type) {
    jobs::CZD30DialogProgress progress(context(), progress_faces_(), *runner_, state_.configuration,
                                       this);
    progress.set_job_type(static_cast<int>(type));
    const int result = context().services.run_modal(progress);
    if (result == jobs::kProgressFailed) {
        show_message(kTextJobFailed, skin::MessageButtons::kOk, skin::MessageIcon::kExclamation);
    }
    return result;
}

void CZD30Dlg::write_keys() {
    if (run_job(jobs::JobType::kWriteKeys) != skin::kDialogOk) return;
    keyboard_holds_keys();
    show_message(kTextJobDone, skin::MessageButtons::kOk, skin::MessageIcon::kExclamation);
}

void CZD30Dlg::read_all() {
    if (run_job(jobs::JobType::kReadAll) != skin::kDialogOk) return;
    keyboard_holds_keys();
    show_message(kTextJobDone, skin::MessageButtons::kOk, skin::MessageIcon::kExclamation);
}

void CZD30Dlg::read_counters() {
    if (run_job(jobs::JobType::kReadCounters) == skin::kDialogOk) offer_heat_view();
}

void CZD30Dlg::save_profile() {
    const auto name = context().services.save_file_name(this, kProfileRequest);
    if (!name) return;
    profile::ProfileFailure failure;
    if (profile::SaveProfile(state_.configuration, state_.device_type, file_path(*name), nullptr,
                             &failure))
        return;
    show_message(with_arguments(local(kTextSaveFailed, state_.language), *name,
                                profile_failure_reason(failure, state_.language)),
                 skin::MessageButtons::kOk, skin::MessageIcon::kError);
}

void CZD30Dlg::open_profile() {
    const auto name = context().services.open_file_name(this, kProfileRequest);
    profile::ProfileFailure failure;
    // A file that cannot be read, holds no profile or is damaged changes
    // nothing; the message names the file and what is wrong with it.
    if (name && !profile::LoadProfile(state_.configuration, state_.device_type, file_path(*name),
                                      nullptr, &failure)) {
        show_message(with_arguments(local(kTextLoadFailed, state_.language), *name,
                                    profile_failure_reason(failure, state_.language)),
                     skin::MessageButtons::kOk, skin::MessageIcon::kError);
    }
    state_.busy = true;
    busy_timer_.start();
}

void CZD30Dlg::open_help() {
    const std::string path = help_document(options_.help_folder, state_.language);
    const std::wstring wide_path = QString::fromStdString(path).toStdWString();
    const LocalText* problem = nullptr;
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        problem = &kTextHelpMissing;
    } else if (!context().services.open_document(wide_path)) {
        // The document is there: what is missing is a program that opens it.
        problem = &kTextHelpNoProgram;
    }
    if (problem) {
        show_message(with_arguments(local(*problem, state_.language), wide_path),
                     skin::MessageButtons::kOk, skin::MessageIcon::kError);
    }
}

void CZD30Dlg::hide_to_tray() {
    // Without a notification area the window could not be brought back.
    if (!tray_->available()) {
        showMinimized();
        return;
    }
    clear_hover();
    const std::wstring exit_text =
        state_.language == model::kLanguageChinese || state_.language == model::kLanguageEnglish
            ? local(kTextTrayExit, state_.language)
            : std::wstring();
    tray_->show(icon_, QString::fromStdWString(model_caption()),
                QString::fromStdWString(exit_text));
    hidden_to_tray_ = true;
    hide();
}

void CZD30Dlg::restore_from_tray() {
    if (!hidden_to_tray_) return;
    hidden_to_tray_ = false;
    showNormal();
    tray_->hide();
}

void CZD30Dlg::exit_from_tray() {
    if (ending_) return;
    // The window comes back first: the questions of the exit need a parent,
    // and a "No" leaves the user in front of the changes kept.
    restore_from_tray();
    reject();
}

void CZD30Dlg::setVisible(bool visible) {
    // Hidden to the notification area the window still runs: hiding it the
    // dialog's way would end its modal run.
    if (!visible && hidden_to_tray_) {
        QWidget::setVisible(false);
        return;
    }
    SkinnedDialog::setVisible(visible);
}

void CZD30Dlg::edit_key(int key) {
    if (!options_.openers.key_settings) return;
    state_.configuration.edit_target = {key, state_.current_layer};
    // What its OK changed is recorded when the command is done.
    options_.openers.key_settings(*this);
}

void CZD30Dlg::reject() {
    if (state_.busy || ending_) return;
    ++command_depth_;
    request_exit();
    --command_depth_;
}

void CZD30Dlg::request_exit() {
    constexpr auto kYesNo = skin::MessageButtons::kYesNo;
    constexpr auto kQuestion = skin::MessageIcon::kQuestion;
    if (state_.dirty && show_message(local(kTextExitUnwritten, state_.language), kYesNo,
                                     kQuestion) == skin::kAnswerNo) {
        return;
    }
    if (show_message(local(kTextSaveOnExit, state_.language), kYesNo, kQuestion) ==
        skin::kAnswerYes) {
        save_profile();
    }
    end_window(skin::kDialogOk);
}

void CZD30Dlg::end_window(int result) {
    ending_ = true;
    tray_->hide();
    if (hidden_to_tray_) {
        hidden_to_tray_ = false;
        // done() ends the modal run by hiding the window, which it skips for
        // a hidden one: show it again, without putting it on the screen.
        setAttribute(Qt::WA_DontShowOnScreen, true);
        QWidget::setVisible(true);
    }
    done(result);
}

void CZD30Dlg::on_device_change() {
    if (ending_) return;
    if (command_depth_ > 0) {
        device_check_pending_ = true;
        return;
    }
    // A keyboard still listed whose connection broke is as gone as an
    // unplugged one: every later exchange would fail.
    if (state_.device.DetectDevice() && !state_.device.connection_lost()) return;
    ending_ = true;
    keyboard_lost_ = true;
    context().services.message_box(hidden_to_tray_ ? nullptr : this, kTextKeyboardGone,
                                   kApplicationName, skin::MessageButtons::kOk,
                                   skin::MessageIcon::kNone);
    // Unwritten changes would be lost with the program: offer to keep them.
    if (state_.dirty &&
        show_message(local(kTextSaveBeforeEnd, state_.language), skin::MessageButtons::kYesNo,
                     skin::MessageIcon::kQuestion) == skin::kAnswerYes) {
        save_profile();
    }
    end_window(skin::kDialogCancel);
}

void CZD30Dlg::before_paint() {
    mark_assigned_keys(elements(), state_.configuration, state_.current_layer);
    update_report();
}

void CZD30Dlg::paintEvent(QPaintEvent* event) {
    SkinnedDialog::paintEvent(event);
    // The icon goes to the desktop once the window is painted, on the next
    // turn of the event loop: preparing it (every size read and converted)
    // would otherwise delay the first paint.
    if (!icon_given_) {
        icon_given_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(icon_); });
    }
}

void CZD30Dlg::decorate(QPainter& canvas, const skin::SkinElement& e, const QRect& box) {
    if (e.id == skin::kMainHeatMapId) {
        decorate_heat_toggle(canvas, e, box);
        return;
    }
    if (!model::is_key_index(e.value)) return;
    if (heat_shown_) {
        decorate_heat_key(canvas, e, box);
        return;
    }
    const int kind = model::read_slot(state_.configuration, e.value, state_.current_layer).kind;
    if (kind < skin::kFirstDrawnKind || kind >= static_cast<int>(skin::kKindColours.size())) return;
    const skin::SkinRect bar = kind_bar(e.rect, scale());
    const QColor colour = skin::colour_from_bgr(skin::kKindColours[static_cast<std::size_t>(kind)]);
    canvas.fillRect(QRect(QPoint(bar.left, bar.top), QPoint(bar.right - 1, bar.bottom - 1)),
                    colour);
}

// ---- undo and redo ----

void CZD30Dlg::add_history_actions() {
    undo_action_ = new QAction(this);
    undo_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_action_ = new QAction(this);
    redo_action_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {undo_action_, redo_action_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(undo_action_, &QAction::triggered, this, [this] { step_history(HistoryStep::kUndo); });
    connect(redo_action_, &QAction::triggered, this, [this] { step_history(HistoryStep::kRedo); });
    refresh_history_actions();
}

void CZD30Dlg::refresh_history_actions() {
    undo_action_->setText(QString::fromStdWString(local(kTextUndo, state_.language)));
    redo_action_->setText(QString::fromStdWString(local(kTextRedo, state_.language)));
    undo_action_->setEnabled(history_.can_undo());
    redo_action_->setEnabled(history_.can_redo());
}

void CZD30Dlg::contextMenuEvent(QContextMenuEvent* event) {
    refresh_history_actions();
    QMenu menu(this);
    menu.addActions({undo_action_, redo_action_});
    menu.exec(event->globalPos());
}

void CZD30Dlg::record_change() {
    if (!history_.record(state_.configuration)) return;
    show_heat_view(false);
    state_.dirty = history_.unwritten(state_.configuration);
    refresh_history_actions();
}

void CZD30Dlg::keyboard_holds_keys() {
    history_.set_keyboard_layers(state_.configuration);
    state_.dirty = false;
}

void CZD30Dlg::step_history(HistoryStep step) {
    // Like a click: nothing while a command waits on a window (a device
    // job, a child window, a message) or for a moment after Open.
    if (state_.busy || ending_ || command_depth_ > 0) return;
    model::Configuration& config = state_.configuration;
    const bool stepped = step == HistoryStep::kUndo ? history_.undo(config) : history_.redo(config);
    if (!stepped) return;
    show_heat_view(false);
    state_.dirty = history_.unwritten(config);
    refresh_history_actions();
    repaint_all();
}

// ---- the keyboard and assistive technology ----

namespace {

// The groups the arrow keys walk: the layer choices (the FN selectors and
// the Program1 and Program2 labels in one column) and the keyboard picture.
enum Group : int { kLayers = 1, kPicture };

struct LayerChoice {
    int32_t element;
    int32_t name_label;
};
constexpr LayerChoice kFnSelectors[] = {{skin::kMainNoFnId, skin::kMainNoFnLabelId},
                                        {skin::kMainLeftFnId, skin::kMainLeftFnLabelId},
                                        {skin::kMainRightFnId, skin::kMainRightFnLabelId}};

struct CornerButton {
    int32_t id;
    const LocalText* name;
};
constexpr CornerButton kCornerButtons[] = {{skin::kMainHelpId, &kNameHelp},
                                           {skin::kMainHideId, &kNameHide},
                                           {skin::kMainExitId, &kNameExit}};

}  // namespace

skin::ElementTraits CZD30Dlg::element_traits(int index) const {
    skin::ElementTraits traits = SkinnedDialog::element_traits(index);
    const skin::SkinElement& e = elements()[static_cast<std::size_t>(index)];
    if (!e.label && e.id >= kFirstKeyElementId) {
        traits.role = skin::ElementRole::kKey;
        traits.group = kPicture;
    } else if (!e.label && e.id == skin::kMainProgramSwitchId) {
        traits = {};  // the Program1 and Program2 labels stand for it
    } else if (!e.label && e.id == skin::kMainHeatMapId) {
        traits.checkable = true;  // checked while the heat view is shown
    } else if (e.label &&
               (e.id == skin::kMainProgram1LabelId || e.id == skin::kMainProgram2LabelId)) {
        // The programmable keyboard not shown is chosen through the switch.
        traits.role = skin::ElementRole::kRadio;
        traits.group = kLayers;
        traits.checkable = true;
        traits.command = e.checked ? skin::kNoCommand : skin::kMainProgramSwitchId;
    }
    for (const LayerChoice& fn : kFnSelectors) {
        if (e.label || e.id != fn.element) continue;
        traits.role = skin::ElementRole::kRadio;
        traits.group = kLayers;
        traits.checkable = true;
        traits.name_label = fn.name_label;
    }
    for (const CornerButton& corner : kCornerButtons) {
        if (!e.label && e.id == corner.id) traits.name_text = corner.name;
    }
    return traits;
}

// A key: what it does in the three FN layers shown, with its count once the
// counters were read (the lines the report box shows for it).
std::wstring CZD30Dlg::element_description(int index) const {
    const skin::SkinElement& e = elements()[static_cast<std::size_t>(index)];
    if (e.label || !model::is_key_index(e.value)) return {};
    const ReportInputs inputs{state_.device_type, &state_.language, &state_.key_tables,
                              &state_.configuration, state_.program2};
    return QString::fromStdWString(report_key_lines(inputs, e.value))
        .replace("\r\n", " ")
        .simplified()
        .toStdWString();
}

int CZD30Dlg::first_focus() const { return skin::find_element(elements(), skin::kMainSaveId); }

std::wstring CZD30Dlg::control_name(const QWidget& control) const {
    return &control == report_box_ ? in_language(kNameReport) : std::wstring();
}

// ---- the heat view of the press counts ----

bool CZD30Dlg::heat_offered() const {
    return skin::holds_counts(state_.configuration.press_counters);
}

void CZD30Dlg::offer_heat_view() {
    // The toggle's resting look is on the hover face, which a window the
    // pointer never rested on has not decoded yet.
    take_hover_face();
    show_heat_view(true);
}

void CZD30Dlg::show_heat_view(bool shown) {
    if (shown == heat_shown_) return;
    heat_shown_ = shown;
    skin::set_checked(elements(), skin::kMainHeatMapId, shown);
    repaint_all();
}

bool CZD30Dlg::accepts_element(const skin::SkinElement& e, int) const {
    return e.id != skin::kMainHeatMapId || heat_offered();
}

void CZD30Dlg::decorate_heat_key(QPainter& canvas, const skin::SkinElement& key,
                                 const QRect& box) const {
    const model::KeyLayoutEntry* layout = model::key_layout(key.value);
    skin::draw_heat_key(canvas, box, QString::fromStdWString(std::wstring(layout->caption)),
                        state_.configuration.press_counters[static_cast<std::size_t>(key.value)],
                        skin::HeatRange(state_.configuration.press_counters), key.hover);
}

void CZD30Dlg::decorate_heat_toggle(QPainter& canvas, const skin::SkinElement& toggle,
                                    const QRect& box) const {
    if (toggle.checked) return;  // the checked face has its look
    if (!toggle.hover) {
        skin::copy_face_area(canvas, faces().hover, skin::window_rect(toggle.rect));
        return;
    }
    // Under the pointer the resting look (copied from the hover face by the
    // frame) lightens, as every button does.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(kHeatToggleHoverWash);
    canvas.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), kHeatToggleRadius,
                           kHeatToggleRadius);
    canvas.restore();
}

void CZD30Dlg::decorate_canvas(QPainter& canvas) {
    if (!heat_shown_) return;
    const skin::SkinRect& r = skin::kMainHeatLegend;
    skin::draw_heat_legend(canvas, QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                           skin::HeatRange(state_.configuration.press_counters), state_.language);
}

}  // namespace zd30::app
