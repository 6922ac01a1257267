#pragma once
// The look of the program's few real text boxes: orange text on a near-black
// background, and no caret in read-only report boxes.

class QBrush;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace zd30::skin {

// Gives `box` the text-box colours; `background` is the application's solid
// brush of the background colour.
void apply_text_box_colours(QWidget& box, const QBrush& background);

// Hides the caret of a read-only report box, whenever it has focus.
void hide_caret(QPlainTextEdit& box);
void hide_caret(QTextEdit& box);

}  // namespace zd30::skin
