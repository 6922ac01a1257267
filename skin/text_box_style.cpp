/*
 * Gives the program's real text boxes the skin's text colour and a caller-supplied background
 * brush, and hides the caret of read-only report boxes by setting the cursor width to zero.
 */
#include "skin/text_box_style.h"

#include <QBrush>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "skin/skin_colour.h"
#include "skin/skin_constants.h"

namespace zd30::skin {

void apply_text_box_colours(QWidget& box, const QBrush& background) {
    QPalette palette = box.palette();
    const QColor text = colour_from_bgr(kTextBoxTextColour);
    // All three palette groups get the same colours, so the box looks the same when the window is
    // inactive or the box is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setBrush(group, QPalette::Base, background);
        palette.setBrush(group, QPalette::Window, background);
    }
    box.setPalette(palette);
    // Without auto-fill, the Window brush set above would not be painted behind the box.
    box.setAutoFillBackground(true);
}

void hide_caret(QPlainTextEdit& box) { box.setCursorWidth(0); }

void hide_caret(QTextEdit& box) { box.setCursorWidth(0); }

}  // namespace zd30::skin
