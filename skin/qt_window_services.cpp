/*
 * Implements WindowServices on Qt. Message boxes translate the program's button and icon enums
 * into QMessageBox values and the pressed button back into kAnswer codes. The file dialogs convert
 * the program's pipe-separated filter text into Qt's form and return the first selected file.
 * Colours travel as 0x00BBGGRR integers, and the keyboard capture calls go to the KeyboardCapture
 * passed in, when there is one.
 */
#include "skin/qt_window_services.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "skin/skin_colour.h"

namespace zd30::skin {
namespace {

// kNone and any value outside the enumerators give NoIcon.
QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kInformation: return QMessageBox::Information;
        case MessageIcon::kExclamation: return QMessageBox::Warning;
        case MessageIcon::kQuestion: return QMessageBox::Question;
        case MessageIcon::kError: return QMessageBox::Critical;
        case MessageIcon::kNone: break;
    }
    return QMessageBox::NoIcon;
}

// kOk and any value outside the enumerators get the single OK button.
QMessageBox::StandardButtons qt_buttons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::kYesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::kOk: break;
    }
    return QMessageBox::Ok;
}

// Every button other than Yes, No and Cancel, Ok included, reads as kAnswerOk.
int answer_of(int qt_button) {
    switch (qt_button) {
        case QMessageBox::Yes: return kAnswerYes;
        case QMessageBox::No: return kAnswerNo;
        case QMessageBox::Cancel: return kAnswerCancel;
        default: return kAnswerOk;
    }
}

// Runs a file dialog; the file chosen, nothing when the user cancelled.
std::optional<std::wstring> chosen_file(QFileDialog& dialog) {
    // A rejected dialog and an accepted one with no selection both count as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dialog.selectedFiles().front();
    if (name.isEmpty()) return std::nullopt;
    return name.toStdWString();
}

}  // namespace

// Reads the text as description and pattern pairs. "Text(*.a)|*.a|All Files(*.*)|*.*||" splits
// into six parts: the pairs at 0 and 2 are kept, and the empty description at 4 ends the loop,
// giving "Text(*.a);;All Files(*.*)". "Keys|*.k" becomes "Keys (*.k)". A final description without
// a pattern is dropped by the i + 1 bound.
QString qt_file_filter(const std::wstring& filter) {
    const QStringList parts = QString::fromStdWString(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        const QString& pattern = parts[i + 1];
        if (text.isEmpty()) break;
        entries << (text.contains('(') ? text : text + " (" + pattern + ")");
    }
    return entries.join(";;");
}

QtWindowServices::QtWindowServices(KeyboardCapture* capture) : capture_(capture) {}

int QtWindowServices::message_box(QWidget* owner, const std::wstring& text,
                                  const std::wstring& caption, MessageButtons buttons,
                                  MessageIcon icon) {
    QMessageBox box(qt_icon(icon), QString::fromStdWString(caption), QString::fromStdWString(text),
                    qt_buttons(buttons), owner);
    return answer_of(box.exec());
}

std::optional<std::wstring> QtWindowServices::open_file_name(QWidget* owner,
                                                             const FileRequest& request) {
    QFileDialog dialog(owner, {}, {}, qt_file_filter(request.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen_file(dialog);
}

std::optional<std::wstring> QtWindowServices::save_file_name(QWidget* owner,
                                                             const FileRequest& request) {
    QFileDialog dialog(owner, {}, {}, qt_file_filter(request.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt appends this suffix when the user types a name without one.
    dialog.setDefaultSuffix(QString::fromStdWString(request.default_extension));
    return chosen_file(dialog);
}

std::optional<int32_t> QtWindowServices::choose_colour(QWidget* owner, int32_t initial) {
    const QColor colour = QColorDialog::getColor(colour_from_bgr(initial), owner, {},
                                                 QColorDialog::DontUseNativeDialog);
    // getColor returns an invalid colour when the dialog is cancelled.
    if (!colour.isValid()) return std::nullopt;
    // Packs the colour with red in the low byte: RGB(1, 3, 255) gives 1 | 3 << 8 | 255 << 16 =
    // 0xFF0301, the layout of kColourKeyBacklight.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

int QtWindowServices::run_modal(QDialog& window) { return window.exec(); }

bool QtWindowServices::open_document(const std::wstring& path) {
    const QString file = QString::fromStdWString(path);
    // A missing file returns false without asking the desktop to open anything.
    if (!QFileInfo::exists(file)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool QtWindowServices::start_capture(QWidget* window, HWND target) {
    // Without a capture object this reports failure instead of dereferencing null.
    return capture_ != nullptr && capture_->start(window, target);
}

void QtWindowServices::stop_capture() {
    if (capture_ != nullptr) capture_->stop();
}

bool QtWindowServices::capture_takes_system_shortcuts() {
    // Without a capture there is nothing to tell about; starting one fails.
    return capture_ == nullptr || capture_->takes_system_shortcuts();
}

}  // namespace zd30::skin
