#pragma once
// CZD30DialogBkLightSettings, the backlight settings window: the 68 keys
// framed in their colours on a private working copy of the backlight table.
// A key click picks that key's colour, "Set All" gives every key one colour,
// "MultiKey" gives the keys chosen in the multi-key selection window one
// colour, "Default" clears all colours, "Read" and "Write" exchange the
// colours with the keyboard in the progress window. "OK" and "Write" put
// the working copy into the configuration; "Cancel" and the close button
// leave it alone. Enter answers like "OK", Esc like "Cancel".

#include "backlight/backlight_opening.h"
#include "backlight/key_picture_dialog.h"
#include "backlight/multi_key_exchange.h"
#include "jobs/job_types.h"
#include "model/backlight_table.h"

namespace zd30::backlight {

class CZD30DialogBkLightSettings : public KeyPictureDialog {
    Q_OBJECT
public:
    // The window over `parent`, its working copy taken from
    // opening.config.backlight.
    explicit CZD30DialogBkLightSettings(const BacklightOpening& opening, QWidget* parent = nullptr);

    const model::BacklightTable& working_copy() const { return working_; }

protected:
    void on_command(int id) override;
    int32_t frame_colour(int key) const override;
    int32_t shown_colour(int key) const override;
    void on_enter() override;

private:
    void pick_key_colour(int key);
    void read_from_keyboard();
    void write_to_keyboard();
    void restore_defaults();
    void set_all_keys();
    void colour_several_keys();
    void close_with_ok();
    // Runs `job` in the progress window; its modal result.
    int run_job(jobs::JobType job);
    // Shows "OK!" for a job that answered OK, "Failed!" for any other answer.
    void report_job(int result);

    BacklightOpening opening_;
    model::BacklightTable working_;
    MultiKeyExchange exchange_;
};

}  // namespace zd30::backlight
