// SkinnedDialog: the keyboard focus on elements, the focus ring, and what
// assistive technology is told about the elements.

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "skin/accessible_dialog.h"
#include "skin/skin_colour.h"
#include "skin/skinned_dialog.h"

namespace zd30::skin {
namespace {

// Whether the keyboard (not the mouse) was used last in a skinned window:
// the focus ring shows only then, so nothing changes for the mouse. Touched
// on the user-interface thread only.
bool keyboard_in_use = false;

// The ring: a dark line just outside the element and a bright one around
// it, in design pixels, so it shows on the dark graphite face, on the
// lighter hover look and on the accent of checked elements alike.
constexpr int kRingInnerWidth = 1;
// The ring reaches 3 design pixels outside the element's box: the 2-pixel outer band plus the
// 1-pixel inner band, and ring_rect grows the box by this much on every side.
constexpr int kRingOuterWidth = 2;
constexpr int kRingReach = kRingInnerWidth + kRingOuterWidth;
// Both colours go through colour_from_bgr, so they are written in that function's byte order.
constexpr int32_t kRingInnerColour = 0x000000;
constexpr int32_t kRingOuterColour = 0x0AD6FF;  // amber

// Copies a Box's position and size straight into a QRect, with no scaling.
QRect qrect(const Box& b) { return {b.x, b.y, b.width, b.height}; }

// Only the keypad flag is ignored, so keypad Enter and keypad arrows count as plain keys, while
// any Shift, Ctrl or Alt makes the key not plain.
bool plain(const QKeyEvent* key) {
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Any key other than the four arrows gives nullopt, and keyPressEvent then hands it on to QDialog.
std::optional<ArrowKey> arrow_of(int key) {
    switch (key) {
        case Qt::Key_Left: return ArrowKey::kLeft;
        case Qt::Key_Right: return ArrowKey::kRight;
        case Qt::Key_Up: return ArrowKey::kUp;
        case Qt::Key_Down: return ArrowKey::kDown;
        default: return std::nullopt;
    }
}

// ShortcutOverride is included so that during a capture a shortcut is swallowed before Qt can
// match it.
bool is_key_event(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
           event->type() == QEvent::ShortcutOverride;
}

}  // namespace

// The filter captures this, so it must not outlive the dialog.
ElementFilter SkinnedDialog::shown_filter() const {
    return [this](const SkinElement& e, int index) { return accepts_element(e, index); };
}

ElementTraits SkinnedDialog::element_traits(int index) const {
    return table_traits(elements_, index, scale(), shown_filter());
}

// Gives empty traits for an index out of range, an element with id <= 0, one the shown filter
// rejects, or a list row with no caption; callers take empty traits as nothing to focus, press or
// announce.
ElementTraits SkinnedDialog::traits_of(int index) const {
    if (index < 0 || index >= static_cast<int>(elements_.size())) return {};
    const SkinElement& e = elements_[static_cast<std::size_t>(index)];
    if (e.id <= 0 || !accepts_element(e, index)) return {};
    ElementTraits traits = element_traits(index);
    if (traits.role == ElementRole::kListRow && caption_text(e, context_.language).empty()) {
        return {};  // an empty place of the list
    }
    return traits;
}

std::wstring SkinnedDialog::name_of(int index) const {
    return element_name(elements_, index, traits_of(index), scale(), shown_filter(),
                        context_.language);
}

std::wstring SkinnedDialog::in_language(const model::LocalText& text) const {
    return skin::in_language(text, context_.language);
}

// Returns the caption of the first label element with that id, or empty when none matches, so
// callers can fall back to something else.
std::wstring SkinnedDialog::label_text(int label_id) const {
    for (const SkinElement& e : elements_) {
        if (e.id == label_id && e.label) return caption_text(e, context_.language);
    }
    return {};
}

// Falls back to the Qt window title when there is no title label or its caption is empty.
QString SkinnedDialog::accessible_title() const {
    const std::wstring title = title_label() > 0 ? label_text(title_label()) : std::wstring();
    return title.empty() ? windowTitle() : QString::fromStdWString(title);
}

std::wstring SkinnedDialog::bar_name(const DrawnBar& bar) const {
    const std::wstring name = bar.name_label > 0 ? label_text(bar.name_label) : std::wstring();
    // The label's caption comes first, then the bar's own localised name, and otherwise the result
    // is empty.
    return name.empty() && bar.name_text != nullptr ? in_language(*bar.name_text) : name;
}

// Keyboard paths call this before reading traits, so that focus and press decisions see the same
// element state that painting would use.
void SkinnedDialog::refresh_state() {
    before_paint();
    name_controls();
}

void SkinnedDialog::name_controls() {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = QString::fromStdWString(control_name(*control));
        // An unchanged name is not set again, and an empty name never replaces an existing one.
        if (!name.isEmpty() && control->accessibleName() != name) control->setAccessibleName(name);
    }
}

// Non-label rects are returned as stored; label rects are scaled and truncated, and their corners
// go through QPoint with right-1 and bottom-1 because a QRect's bottom-right is inclusive. For
// example, left 10 and right 30 at scale 1.5 give x 15 to 44, a width of 30.
QRect SkinnedDialog::element_rect(int index) const {
    const SkinElement& e = elements_[static_cast<std::size_t>(index)];
    if (!e.label)
        return {e.rect.left, e.rect.top, e.rect.right - e.rect.left, e.rect.bottom - e.rect.top};
    const float s = scale();
    const auto at = [s](int v) { return static_cast<int>(static_cast<float>(v) * s); };
    return QRect(QPoint(at(e.rect.left), at(e.rect.top)),
                 QPoint(at(e.rect.right) - 1, at(e.rect.bottom) - 1));
}

// Only pressable roles run their command; announce_changes then reports whatever the command
// changed.
void SkinnedDialog::press(int index) {
    const ElementTraits traits = traits_of(index);
    if (!is_pressable(traits.role)) return;
    on_command(traits.command);
    announce_changes();
}

void SkinnedDialog::double_click(int index) {
    if (!is_pressable(traits_of(index).role) || !has_double_click(index)) return;
    run_double_click(index);
    announce_changes();
}

// Builds items and stops in parallel, so each position that reading_order returns indexes both
// lists. Elements give their design box and group; child widgets that are visible, enabled and
// take Tab focus give their geometry divided by the scale (at scale 2, x 200 becomes 100) and no
// group.
std::vector<SkinnedDialog::FocusStop> SkinnedDialog::focus_stops() const {
    std::vector<FocusItem> items;
    std::vector<FocusStop> stops;
    const float s = scale();
    for (int i = 0; i < static_cast<int>(elements_.size()); ++i) {
        const ElementTraits traits = traits_of(i);
        if (!is_pressable(traits.role)) continue;
        items.push_back({design_box(elements_[static_cast<std::size_t>(i)], s), traits.group});
        stops.push_back({i, nullptr});
    }
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(this) || !child->isEnabled() ||
            !(child->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        const QRect g = child->geometry();
        const auto design = [s](int v) { return static_cast<int>(static_cast<float>(v) / s); };
        items.push_back(
            {{design(g.x()), design(g.y()), design(g.width()), design(g.height())}, kNoGroup});
        stops.push_back({-1, child});
    }
    std::vector<FocusStop> ordered;
    for (const int position : reading_order(items)) {
        ordered.push_back(stops[static_cast<std::size_t>(position)]);
    }
    return ordered;
}

// Keeps only the element stops, in reading order, and drops the text boxes.
std::vector<int> SkinnedDialog::focus_order() const {
    std::vector<int> order;
    for (const FocusStop& stop : focus_stops()) {
        if (stop.element >= 0) order.push_back(stop.element);
    }
    return order;
}

int SkinnedDialog::first_focus() const {
    const std::vector<int> order = focus_order();
    return order.empty() ? -1 : order.front();
}

// An element holds the focus only while focus_ is set and no child widget has Qt focus; either
// nothing has it or the dialog itself does.
bool SkinnedDialog::element_focus_held() const {
    const QWidget* focused = focusWidget();
    return focus_ >= 0 && (focused == nullptr || focused == this);
}

bool SkinnedDialog::focus_ring_shown() const { return keyboard_in_use && element_focus_held(); }

// Works in design pixels; for example, a box at 10,10 of size 20x20 gives a ring at 7,7 of size
// 26x26.
QRect SkinnedDialog::ring_rect(int index) const {
    const Box box = design_box(elements_[static_cast<std::size_t>(index)], scale());
    return qrect(box).adjusted(-kRingReach, -kRingReach, kRingReach, kRingReach);
}

void SkinnedDialog::repaint_focus(int index) {
    if (index < 0 || index >= static_cast<int>(elements_.size())) return;
    const QRect r = ring_rect(index);
    const float s = scale();
    const auto at = [s](int v) { return static_cast<int32_t>(static_cast<float>(v) * s); };
    update(repaint_rect({at(r.left()), at(r.top()), at(r.right() + 1), at(r.bottom() + 1)}));
}

// Fills the 2-pixel band between outer and inner with the outer colour, then the 1-pixel band
// between inner and the element's box with the inner colour. Both are clipped to design_area, and
// save/restore keeps that clip from reaching later drawing.
void SkinnedDialog::draw_focus_ring(QPainter& canvas, const QRect& design_area) {
    if (!focus_ring_shown() || !is_pressable(traits_of(focus_).role)) return;
    const QRect outer = ring_rect(focus_);
    // Nothing is drawn when this repaint does not touch the ring.
    if (!outer.intersects(design_area)) return;
    const QRect inner =
        outer.adjusted(kRingOuterWidth, kRingOuterWidth, -kRingOuterWidth, -kRingOuterWidth);
    canvas.save();
    canvas.setClipRect(design_area, Qt::IntersectClip);
    QRegion ring = QRegion(outer).subtracted(QRegion(inner));
    for (const QRect& part : ring) canvas.fillRect(part, colour_from_bgr(kRingOuterColour));
    const QRect element =
        inner.adjusted(kRingInnerWidth, kRingInnerWidth, -kRingInnerWidth, -kRingInnerWidth);
    ring = QRegion(inner).subtracted(QRegion(element));
    for (const QRect& part : ring) canvas.fillRect(part, colour_from_bgr(kRingInnerColour));
    canvas.restore();
}

// The old and new ring areas are both repainted. focus_moved is told even of -1, but only a real
// element pulls Qt focus back from a child text box, so that keys reach this dialog, and gets
// announced.
void SkinnedDialog::focus_element(int index) {
    if (index == focus_) return;
    repaint_focus(focus_);
    focus_ = index;
    repaint_focus(focus_);
    focus_moved(focus_);
    if (focus_ < 0) return;
    if (QWidget* focused = focusWidget(); focused != nullptr && focused != this) {
        setFocus(Qt::OtherFocusReason);
    }
    announce_focus(*this, focus_);
}

// Tab and Backtab walk elements and text boxes together in reading order and wrap at both ends. It
// always returns true, so Qt never runs its own walk.
bool SkinnedDialog::focusNextPrevChild(bool next) {
    // Qt asks here too when the text box with the focus is hidden or
    // disabled; that is no step of the walk.
    if (const QWidget* focused = QApplication::focusWidget();
        focused != nullptr && focused != this && isAncestorOf(focused) &&
        !(focused->isVisible() && focused->isEnabled())) {
        take_back_focus();
        return true;
    }
    // During a capture, Tab is swallowed and moves nothing.
    if (keys_captured()) return true;
    keyboard_in_use = true;
    refresh_state();
    const std::vector<FocusStop> stops = focus_stops();
    if (stops.empty()) return true;
    // Where the walk stands: a text box holding the focus, else the element.
    const QWidget* focused = QApplication::focusWidget();
    // The walk's position is found from a stop whose text box has the focus (itself or a
    // descendant) first, and only then from the focused element.
    long at = -1;
    for (std::size_t i = 0; i < stops.size() && focused != nullptr; ++i) {
        const QWidget* box = stops[i].widget;
        if (box != nullptr && (box == focused || box->isAncestorOf(focused)))
            at = static_cast<long>(i);
    }
    for (std::size_t i = 0; i < stops.size() && at < 0 && focus_ >= 0; ++i) {
        if (stops[i].element == focus_) at = static_cast<long>(i);
    }
    const auto count = static_cast<long>(stops.size());
    // With no current stop, Tab starts at the first stop and Backtab at the last; otherwise the
    // walk steps by one modulo count. For example, count 5, at 0, Backtab gives (0+4)%5 = 4.
    const long target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    const FocusStop& stop = stops[static_cast<std::size_t>(target)];
    // The element's ring area is repainted and focus_ cleared first, so the ring disappears while
    // the text box has the focus.
    if (stop.widget != nullptr) {
        repaint_focus(focus_);
        focus_ = -1;
        stop.widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // focus_ is cleared before focus_element so that its early return does not fire when the
    // target is the same element, as with a single stop, and the element is still announced.
    repaint_focus(focus_);
    focus_ = -1;
    focus_element(stop.element);
    return true;
}

void SkinnedDialog::take_back_focus() {
    // With no element focused, the walk resumes at the first element in reading order.
    if (focus_ < 0) focus_ = first_focus();
    setFocus(Qt::OtherFocusReason);
    // A box that goes away while it handles a key (an edit that ends on
    // Enter) passes that key on to the window next: it presses nothing.
    presses_held_ = true;
    // Space and Enter stay blocked until the event loop turns once, so the key that ended the text
    // box does not also press the focused element.
    QTimer::singleShot(0, this, [this] { presses_held_ = false; });
}

// Returns false only when no element is focused or the focused one is not a stop, leaving the
// arrow to QDialog. Otherwise the arrow is consumed even when arrow_target finds no target (-1).
bool SkinnedDialog::move_focus_in_group(ArrowKey arrow) {
    if (focus_ < 0) return false;
    std::vector<FocusItem> items;
    std::vector<int> indices;
    int current = -1;
    for (const int i : focus_order()) {
        if (i == focus_) current = static_cast<int>(items.size());
        items.push_back(
            {design_box(elements_[static_cast<std::size_t>(i)], scale()), traits_of(i).group});
        indices.push_back(i);
    }
    if (current < 0) return false;
    const int target = arrow_target(items, current, arrow);
    if (target >= 0) focus_element(indices[static_cast<std::size_t>(target)]);
    return true;
}

bool SkinnedDialog::event(QEvent* event) {
    // A capture takes every key; none of them may navigate or close.
    if (is_key_event(event) && keys_captured()) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void SkinnedDialog::keyPressEvent(QKeyEvent* event) {
    keyboard_in_use = true;
    const int key = event->key();
    // Keys a text box of the window passes on (its Enter) press nothing.
    if (plain(event) && element_focus_held() && focusWidget() != nullptr && !presses_held_) {
        refresh_state();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            press(focus_);
            return;
        }
        // An arrow that move_focus_in_group rejects still goes on to QDialog.
        if (const auto arrow = arrow_of(key); arrow && move_focus_in_group(*arrow)) return;
    }
    QDialog::keyPressEvent(event);
}

// keyboard_in_use is shared by every skinned window, but only this window's ring area is repainted
// here.
void SkinnedDialog::pointer_used() {
    if (!keyboard_in_use) return;
    keyboard_in_use = false;
    repaint_focus(focus_);
}

void SkinnedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show picks a focus; when a window is shown again, its element keeps the
    // focus.
    if (focus_ >= 0) return;
    refresh_state();
    focus_ = first_focus();
    // Qt focus is taken only when some element can hold it.
    if (focus_ >= 0) setFocus(Qt::OtherFocusReason);
}

void SkinnedDialog::focusInEvent(QFocusEvent* event) {
    QDialog::focusInEvent(event);
    // Back from a message box or a window it opened: the element that
    // opened it has the focus again.
    if (focus_ >= 0) {
        // Repaints so the ring shows again, and announces the element to assistive technology
        // again.
        repaint_focus(focus_);
        announce_focus(*this, focus_);
    }
}

void SkinnedDialog::announce_changes() {
    name_controls();
    if (const std::optional<DrawnBar> drawn = drawn_bar()) {
        const int percent = bar_percent(*drawn);
        // -1 means no value is known yet: the first percent is stored silently, and a later change
        // (for example 40 to 55) is announced.
        if (announced_bar_percent_ >= 0 && percent != announced_bar_percent_) {
            announce_bar_value(*this, percent);
        }
        announced_bar_percent_ = percent;
    }
    std::vector<ElementState> now(elements_.size());
    for (int i = 0; i < static_cast<int>(elements_.size()); ++i) {
        ElementState& state = now[static_cast<std::size_t>(i)];
        const ElementTraits traits = traits_of(i);
        state.role = traits.role;
        if (state.role == ElementRole::kNone) continue;
        // Selected list rows count as checked as well.
        state.checked = elements_[static_cast<std::size_t>(i)].checked || traits.selected;
        state.name = name_of(i);
    }
    // States are compared only when the previous snapshot has the same length, so the first call
    // just records them.
    if (announced_.size() == now.size()) announce_element_changes(*this, announced_, now);
    announced_ = std::move(now);
}

}  // namespace zd30::skin
