/*
 * Runs one job per window: the job starts the first time the window is shown, reporting to the
 * window's own message target, and the job thread's posts arrive in on_message. Progress posts
 * move the bar, kJobStartedMessage clears the waiting labels, and WM_JOB_DONE applies the job's
 * outcome and closes the window. All closing goes through close_with, whose closed_ flag lets only
 * the first close count, so a user's Cancel is not overwritten by a late result.
 */
#include "jobs/CZD30DialogProgress.h"

#include <QPainter>

#include "skin/accessible_texts.h"
#include "skin/element_array.h"
#include "skin/layouts/progress_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/skin_constants.h"
#include "skin/skin_painter.h"

namespace zd30::jobs {
namespace {

// Progress counts: a key job posts slots 0..407, other jobs up to 150.
constexpr int kCountScale = 150;
constexpr int kKeyJobPercent = 100;    // value = count * 100 / 150
// A key job count of 150 gives value 100; another job's count of 75 gives 75 * 200 / 150 = 100,
// which is a bar of 120 design pixels.
constexpr int kOtherJobPercent = 200;  // value = count * 200 / 150
// Bar width = value * 120 / 100 design pixels.
constexpr int kBarPixelsPerHundred = 120;

bool is_key_job(int type) {
    return type == static_cast<int>(JobType::kWriteKeys) ||
           type == static_cast<int>(JobType::kReadAll);
}

}  // namespace

CZD30DialogProgress::CZD30DialogProgress(const skin::SkinContext& context, skin::SkinFaces faces,
                                         JobRunner& runner, model::Configuration& config,
                                         QWidget* parent)
    : SkinnedDialog(context, std::move(faces), skin::colour_key(skin::SkinWindow::kProgress),
                    skin::kProgressElements, parent),
      runner_(runner),
      config_(config),
      target_(std::make_unique<MessageTarget>(
          [this](UINT msg, WPARAM w, LPARAM) { on_message(msg, w); }, this)),
      waiting_({{skin::kProgressTitle, kTextWaitingForKeyboard},
                {skin::kProgressWarning, kTextKeyboardFinishingCancelledJob}}) {
    elements() = skin::progress_elements();
    finish_initialisation();
}

int CZD30DialogProgress::bar_width() const { return progress_value_ * kBarPixelsPerHundred / 100; }

void CZD30DialogProgress::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    // Both tests keep a second show, or a show after a cancel, from starting the job again.
    if (!ticket_ && !closed_) start_job();
}

void CZD30DialogProgress::start_job() {
    progress_value_ = 1;
    if (!is_job_type(job_type_)) {
        // Reported like a failed job, once the modal loop runs.
        PostMessage(target_->hwnd(), WM_JOB_DONE, kJobFailed, 0);
        return;
    }
    ticket_ = runner_.start(static_cast<JobType>(job_type_), config_, target_->hwnd());
    // The waiting texts stay until kJobStartedMessage clears them.
    if (ticket_->waits_for_earlier()) show_waiting(true);
}

void CZD30DialogProgress::show_waiting(bool waiting) {
    if (waiting_.show(elements(), waiting)) repaint_all();
}

void CZD30DialogProgress::on_message(UINT msg, WPARAM wparam) {
    // A cancelled window keeps its handle until destroyed; late posts of its
    // job change nothing.
    if (closed_) return;
    if (msg == kJobStartedMessage) show_waiting(false);
    if (msg == WM_JOB_PROGRESS) on_progress(wparam);
    if (msg == WM_JOB_DONE) on_done(wparam);
}

void CZD30DialogProgress::on_progress(WPARAM count) {
    const int percent = is_key_job(job_type_) ? kKeyJobPercent : kOtherJobPercent;
    // For another job a count of 30 gives 30 * 200 / 150 = 40.
    progress_value_ = static_cast<int>(count * percent / kCountScale);
    repaint_all();
}

void CZD30DialogProgress::on_done(WPARAM code) {
    const std::optional<JobOutcome> outcome = ticket_ ? ticket_->outcome() : std::nullopt;
    // The posted code and the ticket's outcome must both say success; a missing ticket or outcome
    // counts as failure.
    if (code != kJobSucceeded || !outcome || outcome->failed) {
        close_with(kProgressFailed);
        return;
    }
    // Reads reach the configuration only here, on success, before the window closes.
    outcome->apply_to(config_);
    close_with(skin::kDialogOk);
}

void CZD30DialogProgress::on_command(int id) {
    // Only the close button and Cancel close the window.
    if (id != skin::kProgressClose && id != skin::kProgressCancel) return;
    progress_value_ = 0;
    close_with(skin::kDialogCancel);
}

void CZD30DialogProgress::close_with(int result) {
    if (closed_) return;
    closed_ = true;
    done(result);
}

void CZD30DialogProgress::decorate_canvas(QPainter& canvas) {
    skin::draw_bar(canvas, faces().checked, skin::kProgressBarArea, bar_width(), scale());
}

// The close button has no caption; the focus starts on Cancel.
skin::ElementTraits CZD30DialogProgress::element_traits(int index) const {
    skin::ElementTraits traits = SkinnedDialog::element_traits(index);
    if (elements()[static_cast<std::size_t>(index)].id == skin::kProgressClose) {
        traits.name_text = &skin::kNameClose;
    }
    return traits;
}

int CZD30DialogProgress::title_label() const { return skin::kProgressTitle; }

int CZD30DialogProgress::first_focus() const {
    return skin::find_element(elements(), skin::kProgressCancel);
}

// The bar is named by the window's title.
std::optional<skin::DrawnBar> CZD30DialogProgress::drawn_bar() const {
    // No text of its own: the bar takes its name from the title label.
    return skin::DrawnBar{skin::kProgressBarArea, bar_width(), skin::kProgressTitle, nullptr};
}

}  // namespace zd30::jobs
