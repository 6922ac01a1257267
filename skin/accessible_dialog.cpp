/*
 * Gives Qt accessibility interfaces for skinned windows and their skin scroll bars, through one
 * factory. Each window gets a DialogAccessible. It shows the drawn elements, the lists and the bar
 * as QAccessibleInterface parts that are not QObjects. Each part is made the first time it is
 * asked for, registered with QAccessible, kept for the window's life and deleted with it. The
 * parts hold only the dialog pointer and an index, and read roles, names, rectangles and states
 * from the dialog each time they are asked. The announce functions find the window's interface and
 * send Qt events for focus, bar value and element changes.
 */
#include "skin/accessible_dialog.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>

#include "skin/skin_scroll_bar.h"
#include "skin/skinned_dialog.h"

namespace zd30::skin {
namespace {

// The name of the second action of an element with a double click of its own.
const QString kDoubleClickAction = QStringLiteral("doubleClick");
constexpr model::LocalText kDoubleClickName{L"双击", L"Double click"};
constexpr model::LocalText kPressName{L"按下", L"Press"};

// Picks the text for the dialog's language through in_language and converts it for Qt.
QString local(const model::LocalText& text, const std::string& language) {
    return QString::fromStdWString(in_language(text, language));
}

// Buttons and keys both read as push buttons; kNone, which also hides an element, gives NoRole.
QAccessible::Role qt_role(ElementRole role) {
    switch (role) {
        case ElementRole::kButton:
        case ElementRole::kKey: return QAccessible::PushButton;
        case ElementRole::kRadio: return QAccessible::RadioButton;
        case ElementRole::kPageTab: return QAccessible::PageTab;
        case ElementRole::kListRow: return QAccessible::ListItem;
        case ElementRole::kStaticText: return QAccessible::StaticText;
        case ElementRole::kNone: break;
    }
    return QAccessible::NoRole;
}

// Whether the checked flag of an element with `role` reads as "selected".
bool selects(ElementRole role) {
    // Page tabs and list rows report "selected", where a checkable element reports "checked".
    return role == ElementRole::kPageTab || role == ElementRole::kListRow;
}

// The list element `index` is a row of, or -1.
int list_of(const SkinnedDialog& dialog, int index) {
    // Finds the first list whose row id range holds the element's id.
    const int id = dialog.elements()[static_cast<std::size_t>(index)].id;
    const std::vector<ElementList> lists = dialog.lists();
    for (int l = 0; l < static_cast<int>(lists.size()); ++l) {
        if (lists[static_cast<std::size_t>(l)].rows.contains(id)) return l;
    }
    return -1;
}

// Elements with role kNone are left out of the tree entirely.
bool shown(const SkinnedDialog& dialog, int index) {
    return dialog.traits_of(index).role != ElementRole::kNone;
}

// The elements shown directly under the window (`list` -1) or in list
// `list`, in array order.
std::vector<int> children_of(const SkinnedDialog& dialog, int list) {
    // Calls list_of for every element, so the work grows with the number of elements times the
    // number of lists.
    std::vector<int> children;
    for (int i = 0; i < static_cast<int>(dialog.elements().size()); ++i) {
        if (shown(dialog, i) && list_of(dialog, i) == list) children.push_back(i);
    }
    return children;
}

// Declared early because the parent() methods below need the window interface, which is defined
// after them.
class DialogAccessible;

DialogAccessible* dialog_interface(const SkinnedDialog* dialog);

// A piece of the window that is not a QObject of its own: an element or a list.
class PartAccessible : public QAccessibleInterface {
public:
    explicit PartAccessible(SkinnedDialog* dialog) : dialog_(dialog) {}

    // A null object is what DialogAccessible::indexOfChild uses to tell these parts from real
    // widgets.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return dialog_ ? dialog_->window()->windowHandle() : nullptr;
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The child rectangles are in screen coordinates, so `x` and `y` are too; the first child that
    // contains the point wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }

protected:
    SkinnedDialog* dialog() const { return dialog_.data(); }
    // Dereferences the dialog, so it is called only after isValid has held.
    const std::string& language() const { return dialog_->context().language; }

private:
    // A QPointer turns null when the dialog is destroyed, which makes every part report itself
    // invalid instead of reaching a deleted window.
    QPointer<SkinnedDialog> dialog_;
};

// A part without children of its own.
class LeafAccessible : public PartAccessible {
public:
    using PartAccessible::PartAccessible;

    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

class ElementAccessible : public LeafAccessible, public QAccessibleActionInterface {
public:
    ElementAccessible(SkinnedDialog* dialog, int index) : LeafAccessible(dialog), index_(index) {}

    // Also becomes invalid while the element has role kNone.
    bool isValid() const override { return dialog() != nullptr && shown(*dialog(), index_); }
    QAccessibleInterface* parent() const override;

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        // The dialog's state is refreshed before each answer, so a query reads the current name
        // rather than an older one.
        dialog()->refresh_state();
        switch (t) {
            case QAccessible::Name: return QString::fromStdWString(dialog()->name_of(index_));
            case QAccessible::Description:
                return QString::fromStdWString(dialog()->description_of(index_));
            default: return {};
        }
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = dialog()->element_rect(index_);
        // element_rect is in the dialog's own coordinates; Qt wants screen coordinates.
        return QRect(dialog()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override {
        return isValid() ? qt_role(dialog()->traits_of(index_).role) : QAccessible::NoRole;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        dialog()->refresh_state();
        const ElementTraits traits = dialog()->traits_of(index_);
        const bool checked = dialog()->elements()[static_cast<std::size_t>(index_)].checked;
        state.focusable = is_pressable(traits.role);
        // Focused only while the dialog also holds element focus, so that focus in a real widget
        // is not reported twice.
        state.focused = dialog()->focused_element() == index_ && dialog()->element_focus_held();
        state.invisible = !dialog()->isVisible();
        if (traits.checkable) {
            state.checkable = true;
            state.checked = checked;
        }
        if (selects(traits.role)) {
            state.selectable = true;
            // A row or tab reads as selected if either its checked flag or its traits say so.
            state.selected = checked || traits.selected;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override {
        // Only pressable roles have actions; the press action always comes first.
        if (!isValid() || !is_pressable(dialog()->traits_of(index_).role)) return {};
        QStringList names{pressAction()};
        if (dialog()->offers_double_click(index_)) names << kDoubleClickAction;
        return names;
    }
    QString localizedActionName(const QString& action) const override {
        if (!isValid()) return {};
        if (action == pressAction()) return local(kPressName, language());
        if (action == kDoubleClickAction) return local(kDoubleClickName, language());
        return {};
    }
    QString localizedActionDescription(const QString& action) const override {
        return localizedActionName(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // The press runs once the request is answered, as a Qt button's does: a
    // command that opens a modal window must not hold the screen reader.
    void doAction(const QString& action) override {
        // Ignores names that actionNames would not list at the moment, such as a double click the
        // element does not offer.
        if (!actionNames().contains(action)) return;
        const bool press = action == pressAction();
        // The dialog is the context object, so Qt drops the queued call if the dialog is destroyed
        // before it runs; the dialog pointer and index are captured by value.
        QTimer::singleShot(0, dialog(), [dialog = dialog(), index = index_, press] {
            if (press) {
                dialog->press(index);
            } else {
                dialog->double_click(index);
            }
        });
    }

private:
    int index_;
};

class ListAccessible : public PartAccessible {
public:
    ListAccessible(SkinnedDialog* dialog, int list) : PartAccessible(dialog), list_(list) {}

    bool isValid() const override {
        // list_ comes from an index into lists(), so only the upper bound can go stale.
        return dialog() != nullptr && list_ < static_cast<int>(dialog()->lists().size());
    }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override {
        if (!isValid()) return 0;
        dialog()->refresh_state();
        return static_cast<int>(children_of(*dialog(), list_).size());
    }
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The name is the caption of the element whose id is the list's heading_label and which has a
    // label; with no such element the list has no name.
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        const int heading = dialog()->lists()[static_cast<std::size_t>(list_)].heading_label;
        for (const SkinElement& e : dialog()->elements()) {
            if (e.id == heading && e.label) {
                return QString::fromStdWString(caption_text(e, language()));
            }
        }
        return {};
    }

    QRect rect() const override {
        if (!isValid()) return {};
        // Joins the rectangles of every element whose id is in the row range, including rows that
        // are not shown.
        const IdRange rows = dialog()->lists()[static_cast<std::size_t>(list_)].rows;
        QRect area;
        const ElementArray& e = dialog()->elements();
        for (int i = 0; i < static_cast<int>(e.size()); ++i) {
            if (rows.contains(e[static_cast<std::size_t>(i)].id)) {
                area = area.united(dialog()->element_rect(i));
            }
        }
        return QRect(dialog()->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = !isValid();
        return state;
    }

private:
    int list_;
};

// The bar the window draws (a progress bar): its value in percent.
class BarAccessible : public LeafAccessible, public QAccessibleValueInterface {
public:
    explicit BarAccessible(SkinnedDialog* dialog) : LeafAccessible(dialog) {}

    bool isValid() const override { return dialog() != nullptr && dialog()->bar().has_value(); }
    QAccessibleInterface* parent() const override;

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
            case QAccessible::Name:
                return QString::fromStdWString(dialog()->bar_name(*dialog()->bar()));
            // The value reads as a percentage text, for example 40 gives "40%".
            case QAccessible::Value: return QStringLiteral("%1%").arg(percent());
            default: return {};
        }
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const SkinRect area = dialog()->bar()->area;
        const float s = dialog()->scale();
        // The bar area is in skin units, scaled and truncated: at scale 1.5, left 10 and right 50
        // give 15 and 75, so the QRect is built from 15 to 74, 60 wide.
        const auto at = [s](int v) { return static_cast<int>(static_cast<float>(v) * s); };
        const QRect r(QPoint(at(area.left), at(area.top)),
                      QPoint(at(area.right) - 1, at(area.bottom) - 1));
        return QRect(dialog()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = !isValid();
        // Read-only: setCurrentValue below ignores its argument.
        state.readOnly = true;
        state.invisible = isValid() && !dialog()->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                : nullptr;
    }
    QVariant currentValue() const override { return percent(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // Invalid bars report 0 rather than reading an absent bar.
    int percent() const { return isValid() ? bar_percent(*dialog()->bar()) : 0; }
};

// The window: its elements, then its lists and its bar, then its real
// widgets (text boxes, scroll bars) as Qt describes them.
class DialogAccessible : public QAccessibleWidget {
public:
    // Reports the window itself with the Dialog role.
    explicit DialogAccessible(SkinnedDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    // The parts were registered with QAccessible, so they are removed through their unique ids
    // rather than deleted directly.
    ~DialogAccessible() override {
        for (const auto& [index, part] : elements_) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
        }
        for (const auto& [index, part] : lists_) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
        }
        if (bar_ != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(bar_));
    }

    SkinnedDialog* dialog() const { return static_cast<SkinnedDialog*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // Only the name comes from the dialog; the other texts come from the standard widget
        // interface.
        if (t == QAccessible::Name) return dialog()->accessible_title();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        dialog()->refresh_state();
        return widgets_from() + QAccessibleWidget::childCount();
    }

    // Children come in a fixed order: with 3 direct elements, 2 lists and a bar, indexes 0-2 are
    // elements, 3-4 are lists, 5 is the bar, and index 6 is the first real widget.
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        dialog()->refresh_state();
        const std::vector<int> direct = children_of(*dialog(), -1);
        const auto lists = static_cast<int>(dialog()->lists().size());
        const auto count = static_cast<int>(direct.size());
        if (index < count) return element(direct[static_cast<std::size_t>(index)]);
        if (index < count + lists) return list(index - count);
        const int bars = dialog()->bar() ? 1 : 0;
        if (index < count + lists + bars) return bar();
        return QAccessibleWidget::child(index - count - lists - bars);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const int widgets_from = this->widgets_from();
        if (child == nullptr) return -1;
        // Real widgets have a QObject, so Qt finds them and their index is moved past the drawn
        // parts.
        if (child->object() != nullptr) {
            const int at = QAccessibleWidget::indexOfChild(child);
            return at < 0 ? -1 : widgets_from + at;
        }
        // The parts are cached, so comparing pointers with child(i) finds them.
        for (int i = 0; i < widgets_from; ++i) {
            if (this->child(i) == child) return i;
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override {
        const int focused = dialog()->focused_element();
        // A drawn element that holds focus and is shown wins over the real widget Qt would report.
        if (focused >= 0 && dialog()->element_focus_held() && shown(*dialog(), focused)) {
            return element(focused);
        }
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // Element rectangles are in the dialog's coordinates, while the bar's rect() is already in
        // screen coordinates.
        const QPoint p = dialog()->mapFromGlobal(QPoint(x, y));
        for (const int i : children_of(*dialog(), -1)) {
            if (dialog()->element_rect(i).contains(p)) return element(i);
        }
        if (dialog()->bar() && bar()->rect().contains(x, y)) return bar();
        return QAccessibleWidget::childAt(x, y);
    }

    // The interface of element `index` (one per element for the window's life).
    QAccessibleInterface* element(int index) const {
        // The same pointer comes back on every call, which indexOfChild and the events rely on.
        return remembered(elements_, index, [&] { return new ElementAccessible(dialog(), index); });
    }
    QAccessibleInterface* list(int list) const {
        return remembered(lists_, list, [&] { return new ListAccessible(dialog(), list); });
    }
    QAccessibleInterface* bar() const {
        if (bar_ == nullptr) {
            // Made and registered the first time the bar is asked for; the destructor removes it.
            bar_ = new BarAccessible(dialog());
            QAccessible::registerAccessibleInterface(bar_);
        }
        return bar_;
    }

private:
    // Where the real widgets start among the children: after the elements,
    // the lists and the bar.
    int widgets_from() const {
        // Must count exactly the children that child() puts before the real widgets, or the widget
        // indexes shift.
        return static_cast<int>(children_of(*dialog(), -1).size() + dialog()->lists().size() +
                                (dialog()->bar() ? 1 : 0));
    }

    template <typename Make>
    static QAccessibleInterface* remembered(std::map<int, QAccessibleInterface*>& parts, int key,
                                            Make make) {
        // Looks up first; only a missing key creates, registers and stores a new part.
        const auto found = parts.find(key);
        if (found != parts.end()) return found->second;
        QAccessibleInterface* part = make();
        QAccessible::registerAccessibleInterface(part);
        parts.emplace(key, part);
        return part;
    }

    // Mutable because parts are created inside const Qt queries.
    mutable std::map<int, QAccessibleInterface*> elements_;
    mutable std::map<int, QAccessibleInterface*> lists_;
    mutable QAccessibleInterface* bar_ = nullptr;
};

DialogAccessible* dialog_interface(const SkinnedDialog* dialog) {
    // Null when the interface Qt gives for the dialog is not a DialogAccessible.
    return dynamic_cast<DialogAccessible*>(
        QAccessible::queryAccessibleInterface(const_cast<SkinnedDialog*>(dialog)));
}

QAccessibleInterface* ElementAccessible::parent() const {
    if (dialog() == nullptr) return nullptr;
    DialogAccessible* window = dialog_interface(dialog());
    const int list = list_of(*dialog(), index_);
    // List rows hang under their list; every other element hangs under the window.
    return list < 0 ? window : window->list(list);
}

QAccessibleInterface* ListAccessible::parent() const {
    return dialog() ? dialog_interface(dialog()) : nullptr;
}

QAccessibleInterface* BarAccessible::parent() const {
    return dialog() ? dialog_interface(dialog()) : nullptr;
}

QAccessibleInterface* ListAccessible::child(int index) const {
    if (!isValid() || index < 0) return nullptr;
    dialog()->refresh_state();
    const std::vector<int> rows = children_of(*dialog(), list_);
    if (index >= static_cast<int>(rows.size())) return nullptr;
    // Rows are returned through the window's cache, so a row has the same interface whether it is
    // reached from the list or from an event.
    return dialog_interface(dialog())->element(rows[static_cast<std::size_t>(index)]);
}

int ListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Linear scan, which refreshes and recounts the rows on each pass.
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child) return i;
    }
    return -1;
}

// A skin scroll bar: its position in its range (the owner moves it).
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(CSkinScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return range().pos; }
    void setCurrentValue(const QVariant&) override {}
    // Never reports a maximum below the minimum.
    QVariant maximumValue() const override { return std::max(range().min, last_position(range())); }
    QVariant minimumValue() const override { return range().min; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const ScrollRange& range() const {
        // Reads the range from the bar's logic on each call, so the value follows the owner's
        // scrolling.
        return static_cast<const CSkinScrollBar*>(widget())->logic().range();
    }
};

QAccessibleInterface* make_interface(const QString&, QObject* object) {
    // The class name is not used; each object is matched by its type.
    if (auto* dialog = qobject_cast<SkinnedDialog*>(object)) return new DialogAccessible(dialog);
    if (auto* bar = qobject_cast<CSkinScrollBar*>(object)) return new ScrollBarAccessible(bar);
    // Null lets Qt describe all other objects its usual way.
    return nullptr;
}

void send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

}  // namespace

void install_accessible_factory() {
    // A function-local static runs the installation only once, however many dialogs call this.
    static const bool installed = [] {
        QAccessible::installFactory(make_interface);
        return true;
    }();
    (void)installed;
}

void announce_focus(SkinnedDialog& dialog, int index) {
    DialogAccessible* window = dialog_interface(&dialog);
    // Hidden elements have no interface in the tree, so no event is sent for them.
    if (window == nullptr || !shown(dialog, index)) return;
    send(QAccessibleEvent(window->element(index), QAccessible::Focus));
}

void announce_bar_value(SkinnedDialog& dialog, int percent) {
    DialogAccessible* window = dialog_interface(&dialog);
    // Nothing is sent while the window draws no bar.
    if (window == nullptr || !dialog.bar()) return;
    send(QAccessibleValueChangeEvent(window->bar(), percent));
}

void announce_element_changes(SkinnedDialog& dialog, const std::vector<ElementState>& before,
                              const std::vector<ElementState>& after) {
    DialogAccessible* window = dialog_interface(&dialog);
    if (window == nullptr) return;
    // Each parent gets one ObjectReorder after the loop, however many of its children appeared or
    // went.
    std::vector<QAccessibleInterface*> reordered;  // parents whose children changed
    for (const ElementChangeAt& c : element_changes(before, after)) {
        // Shown or gone changes the parent's child list, not the element itself.
        if (c.change == ElementChange::kShownOrGone) {
            const int list = list_of(dialog, c.index);
            QAccessibleInterface* parent =
                list < 0 ? static_cast<QAccessibleInterface*>(window) : window->list(list);
            if (std::find(reordered.begin(), reordered.end(), parent) == reordered.end()) {
                reordered.push_back(parent);
            }
            continue;
        }
        QAccessibleInterface* part = window->element(c.index);
        if (c.change == ElementChange::kRenamed) {
            send(QAccessibleEvent(part, QAccessible::NameChanged));
            continue;
        }
        const ElementTraits traits = dialog.traits_of(c.index);
        // Only checkable or selectable elements have a state worth announcing; other changes are
        // dropped.
        if (!traits.checkable && !selects(traits.role)) continue;
        QAccessible::State changed;
        // The state passed to the event marks which flags changed, not their new values.
        changed.checked = traits.checkable;
        changed.selected = selects(traits.role);
        send(QAccessibleStateChangeEvent(part, changed));
    }
    for (QAccessibleInterface* parent : reordered) {
        send(QAccessibleEvent(parent, QAccessible::ObjectReorder));
    }
}

}  // namespace zd30::skin
