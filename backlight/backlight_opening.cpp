/*
 * Builds the settings window on the stack over owner and runs it modally, reporting whether it
 * answered kDialogOk.
 */
#include "backlight/backlight_opening.h"

#include "backlight/CZD30DialogBkLightSettings.h"
#include "skin/skin_constants.h"

namespace zd30::backlight {

bool open_backlight_settings(const BacklightOpening& opening, QWidget* owner) {
    CZD30DialogBkLightSettings window(opening, owner);
    return opening.context.services.run_modal(window) == skin::kDialogOk;
}

}  // namespace zd30::backlight
