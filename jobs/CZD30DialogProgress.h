#pragma once
// The progress window: runs one device job while it shows a bar and a
// warning to keep the keyboard connected, and closes itself when the job is
// done.
//
// Results of exec(): kDialogOk (1) when the job succeeded; its reads are then
// already applied to the configuration. kDialogCancel (2) when the user closed
// the window first; the job runs on to its end but changes nothing.
// kProgressFailed (3) when a device exchange of the job failed; nothing read
// is applied, and callers say "Failed!".

#include <memory>

#include "jobs/job_runner.h"
#include "jobs/waiting_labels.h"
#include "model/configuration.h"
#include "model/language.h"
#include "platform/qt/message_target.h"
#include "skin/skinned_dialog.h"

namespace zd30::jobs {

// Modal result of a job whose device exchange failed.
inline constexpr int kProgressFailed = 3;

class CZD30DialogProgress : public skin::SkinnedDialog {
    Q_OBJECT
public:
    // A window that runs its job on `runner` against `config` (which must
    // outlive it) when it is shown. `faces` are the progress window's three
    // faces.
    CZD30DialogProgress(const skin::SkinContext& context, skin::SkinFaces faces, JobRunner& runner,
                        model::Configuration& config, QWidget* parent = nullptr);

    // The job to run (JobType numbers 1, 3, 4, 5, 6); set before exec().
    void set_job_type(int type) { job_type_ = type; }
    int job_type() const { return job_type_; }

    // 1 once started, then follows WM_JOB_PROGRESS (0 after a cancel).
    int progress_value() const { return progress_value_; }

    // True while the job waits for a cancelled one to end (the title and the
    // warning then say so).
    bool waiting() const { return waiting_.waiting(); }

    // Width of the bar in design pixels for the current progress value.
    int bar_width() const;

    // The handle the job reports to.
    HWND hwnd() const { return target_->hwnd(); }

protected:
    void on_command(int id) override;
    // The bar, copied from the checked face over the elements.
    void decorate_canvas(QPainter& canvas) override;
    void showEvent(QShowEvent* event) override;
    skin::ElementTraits element_traits(int index) const override;
    int title_label() const override;
    int first_focus() const override;
    std::optional<skin::DrawnBar> drawn_bar() const override;

private:
    void start_job();
    void on_message(UINT msg, WPARAM wparam);
    void on_progress(WPARAM count);
    void on_done(WPARAM code);
    void close_with(int result);
    void show_waiting(bool waiting);

    JobRunner& runner_;
    model::Configuration& config_;
    std::unique_ptr<MessageTarget> target_;
    JobTicketPtr ticket_;
    int job_type_ = static_cast<int>(JobType::kWriteKeys);
    int progress_value_ = 0;
    WaitingLabels waiting_;  // the title and the warning
    bool closed_ = false;
};

}  // namespace zd30::jobs
