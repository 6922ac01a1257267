#pragma once
// The firmware update window: shows the keyboard's version text, lets the
// user pick a firmware file meant for the attached variant, checks every
// record of it, and downloads it on a job thread with a progress bar.
//
// The whole file is read and checked before anything is sent; a bad file is
// refused with the first bad line named. While a download runs the window
// cannot be closed and the version is not read (both would interleave with
// the download or abandon it half way); it says so instead.
//
// Closes with Cancel only (exec() gives kDialogCancel).

#include <QBrush>
#include <functional>
#include <memory>
#include <string>

#include "jobs/firmware_texts.h"
#include "jobs/job_runner.h"
#include "jobs/waiting_labels.h"
#include "platform/qt/message_target.h"
#include "skin/skinned_dialog.h"

class QLineEdit;

namespace zd30::jobs {

class CZD30DialogFirmwareUpdate : public skin::SkinnedDialog {
    Q_OBJECT
public:
    // Reads the keyboard's version text; false when the keyboard does not
    // answer. Called on the user-interface thread, never during a download.
    using VersionReader = std::function<bool(std::wstring& version)>;

    // `runner` runs the download and must outlive the window; `faces` are the
    // firmware window's three faces; `title` is the caption of its messages;
    // `text_box_brush` the background of its text boxes. Reads the version
    // at once, as the window opens.
    CZD30DialogFirmwareUpdate(const skin::SkinContext& context, skin::SkinFaces faces,
                              JobRunner& runner, int device_type, VersionReader version_reader,
                              std::wstring title, const QBrush& text_box_brush,
                              QWidget* parent = nullptr);

    // Whether a download started here is still running.
    bool downloading() const { return downloading_; }
    // Whether Update may start a download (false from a start until its end,
    // and after a file could not be read until a matching file is opened).
    bool ready() const { return ready_; }
    // True while a download waits for a cancelled job to end (the title
    // then says so).
    bool waiting() const { return waiting_.waiting(); }
    // 0..100 while a download runs.
    int progress_value() const { return progress_value_; }
    // Width of the bar in design pixels for the current progress value.
    int bar_width() const;
    std::wstring version_text() const;
    std::wstring path_text() const;

    // Cancel, Esc and the close button: refused while a download runs.
    void reject() override;

protected:
    void on_command(int id) override;
    // The bar, copied from the checked face over the elements.
    void decorate_canvas(QPainter& canvas) override;
    skin::ElementTraits element_traits(int index) const override;
    int title_label() const override;
    int first_focus() const override;
    std::wstring control_name(const QWidget& control) const override;
    std::optional<skin::DrawnBar> drawn_bar() const override;

private:
    QLineEdit* make_text_box(const skin::SkinRect& place, const QBrush& brush);
    bool chinese() const;
    void show_message(const std::wstring& text, const std::wstring& caption,
                      skin::MessageIcon icon = skin::MessageIcon::kNone);
    void show_message(const model::LocalText& text);
    void read_version();
    void open_file();
    void start_download();
    void on_message(UINT msg, WPARAM wparam);
    void on_done(WPARAM code);
    void show_waiting(bool waiting);

    JobRunner& runner_;
    int device_type_;
    VersionReader read_version_;
    std::wstring title_;
    std::unique_ptr<MessageTarget> target_;
    QLineEdit* version_box_ = nullptr;
    QLineEdit* path_box_ = nullptr;
    std::wstring path_;        // the chosen file, once its name matched
    std::wstring file_title_;  // the last chosen file's name without folder and extension
    int progress_value_ = 0;
    bool ready_ = true;
    bool downloading_ = false;
    JobTicketPtr ticket_;
    WaitingLabels waiting_;  // the title
};

}  // namespace zd30::jobs
