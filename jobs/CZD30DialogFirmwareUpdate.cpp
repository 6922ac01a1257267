/*
 * Runs the firmware window: the constructor builds the skinned elements, two read-only text boxes
 * and a message target whose posts land in on_message, then reads the version once. Element
 * commands reach on_command, which routes them to reject, read_version, open_file or
 * start_download. A download goes to the JobRunner with the target's handle; WM_JOB_PROGRESS posts
 * set progress_value_, which decorate_canvas and drawn_bar turn into the bar, and WM_JOB_DONE ends
 * it in on_done. downloading_ and ready_ are the state these methods share: the first blocks
 * closing and version reads, the second gates Update.
 */
#include "jobs/CZD30DialogFirmwareUpdate.h"

#include <QLineEdit>
#include <QPainter>
#include <filesystem>

#include "hwi/device_types.h"
#include "jobs/firmware_file.h"
#include "skin/accessible_texts.h"
#include "skin/element_array.h"
#include "skin/layouts/firmware_update_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_constants.h"
#include "skin/skin_painter.h"
#include "skin/text_box_style.h"

namespace zd30::jobs {
namespace {

constexpr int kTextBoxFontSize = 13;

// Truncates toward zero: 13 design pixels at scale 1.5 give 19.5, so 19.
int scaled(int design_pixels, float scale) {
    return static_cast<int>(static_cast<float>(design_pixels) * scale);
}

}  // namespace

CZD30DialogFirmwareUpdate::CZD30DialogFirmwareUpdate(const skin::SkinContext& context,
                                                     skin::SkinFaces faces, JobRunner& runner,
                                                     int device_type, VersionReader version_reader,
                                                     std::wstring title,
                                                     const QBrush& text_box_brush, QWidget* parent)
    : SkinnedDialog(context, std::move(faces), skin::colour_key(skin::SkinWindow::kFirmwareUpdate),
                    skin::kFirmwareUpdateElements, parent),
      runner_(runner),
      device_type_(device_type),
      read_version_(std::move(version_reader)),
      title_(std::move(title)),
      target_(std::make_unique<MessageTarget>(
          [this](UINT msg, WPARAM w, LPARAM) { on_message(msg, w); }, this)),
      waiting_({{skin::kFirmwareTitle, kTextWaitingForKeyboard}}) {
    elements() = skin::firmware_update_elements();
    finish_initialisation();
    // The text boxes are made once the skin is initialised, and the version is read last so its
    // box shows the answer as the window opens.
    version_box_ = make_text_box(skin::kFirmwareVersionBox, text_box_brush);
    path_box_ = make_text_box(skin::kFirmwarePathBox, text_box_brush);
    read_version();
}

QLineEdit* CZD30DialogFirmwareUpdate::make_text_box(const skin::SkinRect& place,
                                                    const QBrush& brush) {
    const float s = scale();
    auto* box = new QLineEdit(this);
    // Width and height are differences of scaled edges, so each box ends exactly at its scaled
    // right and bottom edges: left 1, right 2 at scale 1.5 give x 1 and width 3 - 1 = 2, where
    // scaling the width alone would give 1.
    box->setGeometry(scaled(place.left, s), scaled(place.top, s),
                     scaled(place.right, s) - scaled(place.left, s),
                     scaled(place.bottom, s) - scaled(place.top, s));
    box->setFont(context().fonts.font(scaled(kTextBoxFontSize, s)));
    box->setReadOnly(true);
    box->setFrame(false);
    skin::apply_text_box_colours(*box, brush);
    return box;
}

int CZD30DialogFirmwareUpdate::bar_width() const {
    // Multiplies before dividing so small percentages keep a width: progress 1 with a maximum of
    // 300 gives 3 pixels, and 100 gives the full width.
    return progress_value_ * skin::kFirmwareBarMaxWidth / 100;
}

std::wstring CZD30DialogFirmwareUpdate::version_text() const {
    return version_box_->text().toStdWString();
}

std::wstring CZD30DialogFirmwareUpdate::path_text() const {
    return path_box_->text().toStdWString();
}

bool CZD30DialogFirmwareUpdate::chinese() const {
    return context().language == skin::kLanguageChinese;
}

void CZD30DialogFirmwareUpdate::show_message(const std::wstring& text, const std::wstring& caption,
                                             skin::MessageIcon icon) {
    context().services.message_box(this, text, caption, skin::MessageButtons::kOk, icon);
}

void CZD30DialogFirmwareUpdate::show_message(const model::LocalText& text) {
    // The window's own texts exist in its two languages only.
    if (context().language == skin::kLanguageChinese) show_message(text.chinese, title_);
    // With any other language value neither test holds and no message appears.
    if (context().language == skin::kLanguageEnglish) show_message(text.english, title_);
}

void CZD30DialogFirmwareUpdate::on_command(int id) {
    switch (id) {
        case skin::kFirmwareClose:
        // Close and Cancel both go through reject, so the download check covers both.
        case skin::kFirmwareCancel: reject(); break;
        case skin::kFirmwareGetVersion: read_version(); break;
        case skin::kFirmwareOpen: open_file(); break;
        case skin::kFirmwareUpdate: start_download(); break;
        default: break;
    }
}

void CZD30DialogFirmwareUpdate::reject() {
    if (downloading_) {
        show_message(kTextDownloadRunning);
        return;
    }
    // A window closed here is left ready, with an empty bar.
    ready_ = true;
    progress_value_ = 0;
    SkinnedDialog::reject();
}

void CZD30DialogFirmwareUpdate::read_version() {
    if (downloading_) {
        show_message(kTextDownloadRunning);
        return;
    }
    std::wstring version;
    // An empty reader counts as a failed read and gets the same message as a keyboard that does
    // not answer.
    if (read_version_ && read_version_(version)) {
        version_box_->setText(QString::fromStdWString(version));
        return;
    }
    show_message(kTextVersionReadFailed);
}

void CZD30DialogFirmwareUpdate::open_file() {
    const auto chosen = context().services.open_file_name(this, {L"bin(*.bin)|*.bin||", L"bin"});
    // A dismissed file dialog gives no value and leaves everything as it was.
    if (!chosen) return;
    const std::filesystem::path path(*chosen);
    // The title is stored before the name check, so Update later tests the last chosen file even
    // when its name was refused; path_, the path box and ready_ change only for a matching name.
    file_title_ = path.stem().wstring();
    if (!firmware_name_matches(path, device_type_)) {
        show_message(firmware_mismatch_text(device_type_, chinese()),
                     firmware_caption(device_type_), skin::MessageIcon::kExclamation);
        return;
    }
    path_ = *chosen;
    path_box_->setText(QString::fromStdWString(path_));
    ready_ = true;
}

void CZD30DialogFirmwareUpdate::start_download() {
    const std::string_view prefix = firmware_prefix(device_type_);
    // The prefix is widened char by char to compare with the wide title.
    if (!file_title_.starts_with(std::wstring(prefix.begin(), prefix.end()))) {
        show_message(kTextFirmwareMismatch, firmware_caption(device_type_),
                     skin::MessageIcon::kExclamation);
        return;
    }
    // ready_ is false while a download runs and after an unreadable file, so Update then does
    // nothing.
    if (!ready_) return;
    std::string content, error;
    // The whole file is read and checked here, before anything is handed to the runner.
    if (!read_firmware_file(std::filesystem::path(path_), content, error)) {
        ready_ = false;  // until a matching file is opened again
        show_message(kTextFirmwareUnreadable);
        return;
    }
    FirmwareText firmware = check_firmware_text(content);
    if (!firmware.ok()) {
        // A file without records arrives here with bad_line 0 and its own problem text.
        show_message(bad_firmware_text(firmware.bad_line, firmware.problem, chinese()), title_,
                     skin::MessageIcon::kExclamation);
        return;
    }
    // ready_ and downloading_ change before the job starts, so reject and read_version already
    // refuse while it runs.
    ready_ = false;
    downloading_ = true;
    ticket_ = runner_.start_firmware(std::move(firmware.text), target_->hwnd());
    // Progress 1 makes a sliver of bar appear at once, before the first progress post.
    progress_value_ = 1;
    // When the runner reports an earlier job still running, the title shows the waiting text until
    // kJobStartedMessage arrives.
    show_waiting(ticket_->waits_for_earlier());
    repaint_all();
}

void CZD30DialogFirmwareUpdate::show_waiting(bool waiting) {
    // Repaints only when show reports that the labels changed.
    if (waiting_.show(elements(), waiting)) repaint_all();
}

void CZD30DialogFirmwareUpdate::on_message(UINT msg, WPARAM wparam) {
    if (msg == kJobStartedMessage) show_waiting(false);
    if (msg == WM_JOB_PROGRESS) {
        // Scales the posted count to 0..100: a count equal to kProgressComplete gives 100, half of
        // it 50.
        progress_value_ = static_cast<int>(wparam * 100 / kProgressComplete);
        ready_ = false;
        repaint_all();
    }
    // Each message value matches at most one of these tests.
    if (msg == WM_JOB_DONE) on_done(wparam);
}

void CZD30DialogFirmwareUpdate::on_done(WPARAM code) {
    downloading_ = false;
    show_waiting(false);
    ticket_.reset();
    // Any other code only ends the download: ready_ stays false until a matching file is opened
    // again.
    if (code == kFirmwareDownloaded) {
        ready_ = true;
        show_message(kTextFirmwareDownloaded);
    } else if (code == kFirmwareDownloadFailed) {
        ready_ = true;
        show_message(kTextFirmwareDownloadFailed);
    }
}

void CZD30DialogFirmwareUpdate::decorate_canvas(QPainter& canvas) {
    // Draws the bar over the elements from the checked face, clipped to bar_width() of the bar
    // area.
    skin::draw_bar(canvas, faces().checked, skin::kFirmwareBarArea, bar_width(), scale());
}

// What a screen reader calls the two text boxes: the version box by what it
// shows, the path box by the "File" label beside it.
std::wstring CZD30DialogFirmwareUpdate::control_name(const QWidget& control) const {
    if (&control == version_box_) return in_language(kNameVersionBox);
    if (&control == path_box_) return label_text(skin::kFirmwareFileLabel);
    return {};
}

std::optional<skin::DrawnBar> CZD30DialogFirmwareUpdate::drawn_bar() const {
    // Unlike the progress window, the bar is named by its own text, with 0 in place of a label.
    return skin::DrawnBar{skin::kFirmwareBarArea, bar_width(), 0, &kNameDownloadBar};
}

skin::ElementTraits CZD30DialogFirmwareUpdate::element_traits(int index) const {
    skin::ElementTraits traits = SkinnedDialog::element_traits(index);
    // The index must be a valid element index; it is not checked here.
    if (elements()[static_cast<std::size_t>(index)].id == skin::kFirmwareClose) {
        traits.name_text = &skin::kNameClose;
    }
    return traits;
}

int CZD30DialogFirmwareUpdate::title_label() const { return skin::kFirmwareTitle; }

// The focus starts on Open: a file comes first.
int CZD30DialogFirmwareUpdate::first_focus() const {
    return skin::find_element(elements(), skin::kFirmwareOpen);
}

}  // namespace zd30::jobs
