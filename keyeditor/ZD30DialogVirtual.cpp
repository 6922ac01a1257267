/*
 * Builds the virtual keyboard window. The constructor loads the keyboard's elements, checks the
 * previously picked key in single mode or empties the combination otherwise, and places a
 * read-only report box. Clicks pass through a ClickWait before act toggles a key or ends the
 * window. A double click in single mode drops the held click and arms a short release timer; the
 * next command or the timer's timeout then runs finish_double_click, which stores the key and
 * accepts. before_paint rebuilds the report text from pick_.
 */
#include "keyeditor/ZD30DialogVirtual.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

#include "keyeditor/key_settings_texts.h"
#include "skin/element_array.h"
#include "skin/layouts/virtual_keyboard_layout.h"
#include "skin/layouts/window_faces.h"
#include "skin/text_box_style.h"

namespace zd30::keyeditor {
namespace {

constexpr int kReportFontSize = 15;

// Truncates toward zero: a design size of 15 at scale 1.5 gives 22.
int scaled(int design, float scale) { return static_cast<int>(static_cast<float>(design) * scale); }

}  // namespace

ZD30DialogVirtual::ZD30DialogVirtual(const skin::SkinContext& context, const skin::SkinFaces& faces,
                                     const model::KeyTables& tables, int mode,
                                     VirtualKeyboardPick& pick, const QBrush& text_box_brush,
                                     QWidget* owner)
    : SkinnedDialog(context, faces, skin::colour_key(skin::SkinWindow::kVirtualKeyboard),
                    skin::kVirtualKeyboardElements, owner),
      tables_(tables),
      mode_(mode),
      pick_(pick),
      click_wait_(kVirtualClickWaitMs, [this](int id) { act(id); }) {
    elements() = skin::virtual_keyboard_elements();
    if (mode_ == kVirtualSingle) {
        // key_element_of gives -1 for a code of 0 or less, or one that no key carries, so nothing
        // is checked then.
        const int picked = key_element_of(pick_.key);
        if (picked >= 0) elements()[static_cast<std::size_t>(picked)].checked = true;
    } else {
        pick_.combination.clear();
    }
    place_report_box(text_box_brush);
    finish_initialisation();
    // The release timer catches the release that follows a double click; if no release comes
    // within the interval, the timeout still finishes the pick.
    double_click_release_.setSingleShot(true);
    double_click_release_.setInterval(kVirtualDoubleClickReleaseMs);
    connect(&double_click_release_, &QTimer::timeout, this, [this] { finish_double_click(); });
}

void ZD30DialogVirtual::place_report_box(const QBrush& background) {
    const float s = scale();
    const skin::SkinRect& r = skin::kVirtualKeyboardReportBox;
    report_box_ = new QPlainTextEdit(this);
    report_box_->setObjectName("report");
    report_box_->setGeometry(scaled(r.left, s), scaled(r.top, s), scaled(r.right - r.left, s),
                             scaled(r.bottom - r.top, s));
    report_box_->setFont(context().fonts.font(scaled(kReportFontSize, s)));
    report_box_->setReadOnly(true);
    report_box_->setFrameShape(QFrame::NoFrame);
    report_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    report_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    skin::apply_text_box_colours(*report_box_, background);
    skin::hide_caret(*report_box_);
}

int ZD30DialogVirtual::key_element_of(int code) const {
    if (code <= 0) return -1;
    const skin::ElementArray& e = elements();
    for (int slot = 0; slot < static_cast<int>(e.size()); ++slot) {
        const skin::SkinElement& key = e[static_cast<std::size_t>(slot)];
        // Only ids in the key range count, so a label or button whose value equals the code is
        // skipped.
        if (skin::kVirtualKeyboardKeys.contains(key.id) && key.value == code) return slot;
    }
    return -1;
}

void ZD30DialogVirtual::on_command(int id) {
    // While the release timer runs, the next command is the double click's own release: it
    // finishes the pick instead of being held as a click.
    if (double_click_release_.isActive()) {
        // The release that ends a double click.
        double_click_release_.stop();
        finish_double_click();
        return;
    }
    click_wait_.click(id);
}

void ZD30DialogVirtual::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Dropping the held click keeps the double click's first release from toggling the key.
    click_wait_.double_click();
    // In combination mode nothing more happens, so the second release arrives as an ordinary click
    // and toggles the key once.
    if (mode_ != kVirtualSingle) return;
    const QPointF p = event->position();
    double_click_command_ = command_at({static_cast<int>(p.x()), static_cast<int>(p.y())});
    double_click_release_.start();
}

void ZD30DialogVirtual::finish_double_click() {
    const int slot = skin::find_element(elements(), double_click_command_);
    double_click_command_ = -1;
    // A double click that lands on OK, Cancel or a label ends without a pick.
    if (slot < 0 || !skin::kVirtualKeyboardKeys.contains(elements()[slot].id)) return;
    pick_.key = elements()[static_cast<std::size_t>(slot)].value;
    accept();
}

void ZD30DialogVirtual::act(int id) {
    if (skin::kVirtualKeyboardKeys.contains(id)) {
        // update repaints, so the toggled key and the report rebuilt in before_paint both show the
        // change.
        click_key(skin::find_element(elements(), id));
        update();
    } else if (id == skin::kVirtualKeyboardOk) {
        accept();
    } else if (id == skin::kVirtualKeyboardCancel) {
        reject();
    }
}

void ZD30DialogVirtual::click_key(int index) {
    skin::SkinElement& key = elements()[static_cast<std::size_t>(index)];
    key.checked = !key.checked;
    if (mode_ == kVirtualSingle) {
        // In single mode the old pick is found by its code and unchecked, so at most one key stays
        // checked. Clicking the picked key again unchecks it and sets the pick to 0.
        const int previous = key_element_of(pick_.key);
        if (previous >= 0) elements()[static_cast<std::size_t>(previous)].checked = false;
        pick_.key = key.checked ? key.value : 0;
        return;
    }
    if (!key.checked) {
        // In combination mode, checking a key appends its code in click order and unchecking
        // removes it.
        remove_from_combination(pick_.combination, key.value);
    } else if (!add_to_combination(pick_.combination, key.value)) {
        key.checked = false;  // a seventh key is refused
    }
}

void ZD30DialogVirtual::before_paint() {
    const QString text =
        QString::fromStdWString(virtual_keyboard_report(tables_, mode_, pick_, context().language));
    // Comparing first avoids replacing the box's text on every paint when the pick has not
    // changed.
    if (report_box_->toPlainText() != text) report_box_->setPlainText(text);
}

// ---- the keyboard and assistive technology ----

namespace {
// The group the arrow keys walk: the keys of the picture.
constexpr int kPictureGroup = 1;
}  // namespace

skin::ElementTraits ZD30DialogVirtual::element_traits(int index) const {
    skin::ElementTraits traits = SkinnedDialog::element_traits(index);
    const skin::SkinElement& e = elements()[static_cast<std::size_t>(index)];
    // Labels keep the base traits; only the key pictures become checkable keys in the arrow-key
    // group.
    if (!e.label && skin::kVirtualKeyboardKeys.contains(e.id)) {
        traits.role = skin::ElementRole::kKey;
        traits.group = kPictureGroup;
        traits.checkable = true;  // picked or not
    }
    return traits;
}

bool ZD30DialogVirtual::has_double_click(int index) const {
    // Matches mouseDoubleClickEvent, which arms the pick only in single mode.
    return mode_ == kVirtualSingle &&
           skin::kVirtualKeyboardKeys.contains(elements()[static_cast<std::size_t>(index)].id);
}

// What a double click on key `index` does: the first release is dropped by
// the double click, which picks the key and ends the window with OK.
void ZD30DialogVirtual::run_double_click(int index) {
    // finish_double_click is then called directly, so the release timer is never started.
    on_command(elements()[static_cast<std::size_t>(index)].id);
    click_wait_.double_click();
    double_click_command_ = elements()[static_cast<std::size_t>(index)].id;
    finish_double_click();
}

int ZD30DialogVirtual::title_label() const { return skin::kVirtualKeyboardTitle; }

std::wstring ZD30DialogVirtual::control_name(const QWidget& control) const {
    return &control == report_box_ ? in_language(kNamePickedKeys) : std::wstring();
}

// The focus starts on the key picked before, else on the first key.
int ZD30DialogVirtual::first_focus() const {
    const int picked = mode_ == kVirtualSingle ? key_element_of(pick_.key) : -1;
    // With no pick, or in combination mode, focus goes to the element with the first id of the key
    // range.
    return picked >= 0 ? picked : skin::find_element(elements(), skin::kVirtualKeyboardKeys.first);
}

}  // namespace zd30::keyeditor
