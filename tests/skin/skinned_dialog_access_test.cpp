// What assistive technology reads of a skinned window and how the keyboard
// moves over it, on a small window with one of every sort of element.

#include <gtest/gtest.h>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <functional>

#include "skin/element_array.h"
#include "skin/scripted_window_services.h"
#include "skin/skin_scroll_bar.h"
#include "skin/skinned_dialog.h"
#include "tests/support/qt_application.h"

namespace zd30::skin {
namespace {

constexpr int32_t kKey = 0xFF0000;
const QColor kNormal(0x40, 0x40, 0x40);
const QColor kHover(0x60, 0x60, 0x60);
const QColor kChecked(0x20, 0x60, 0xC0);
constexpr model::LocalText kClose{L"关闭", L"Close"};
constexpr model::LocalText kBarName{L"进度", L"Progress"};
constexpr model::LocalText kEditName{L"名称", L"Name"};

constexpr int kSave = 10, kSingle = 21, kCombo = 22, kCloseButton = 30;
constexpr IdRange kRows{41, 3};
constexpr int kRadioGroup = 1, kRowGroup = 2;

SkinElement button(int id, SkinRect r) {
    SkinElement e;
    e.id = id;
    e.rect = r;
    return e;
}

SkinElement label(int id, SkinRect r, const wchar_t* chinese, const wchar_t* english) {
    SkinElement e = button(id, r);
    e.label = true;
    e.captions = {{"zh-CN", chinese}, {"en-US", english}};
    return e;
}

SkinElement row(int id, SkinRect r, const wchar_t* text) {
    SkinElement e = button(id, r);
    e.text_on_element = true;
    e.captions = {{"zh-CN", text}, {"en-US", text}};
    return e;
}

// "Save" with its caption label on it, two radios named by the labels
// beside them, a close button without any caption, a list of three rows
// (the last one empty) under its heading, an empty slot, a text box and a
// bar drawn along the bottom, 100 design pixels long.
class AccessWindow : public SkinnedDialog {
public:
    explicit AccessWindow(const SkinContext& c)
        : SkinnedDialog(c, {face(kNormal), face(kHover), face(kChecked)}, kKey, 13) {
        elements() = {
            button(kSave, {10, 10, 40, 30}),
            label(60, {10, 14, 40, 30}, L"保存", L"Save"),
            button(kSingle, {10, 40, 20, 50}),
            button(kCombo, {70, 40, 80, 50}),
            label(71, {22, 40, 60, 50}, L"单键", L"Single"),
            label(72, {82, 40, 120, 50}, L"组合", L"Combo"),
            button(kCloseButton, {110, 12, 126, 18}),
            row(kRows.at(0), {10, 62, 60, 70}, L"A"),
            row(kRows.at(1), {10, 72, 60, 80}, L"B"),
            row(kRows.at(2), {10, 82, 60, 90}, L""),
            label(80, {10, 52, 60, 60}, L"列表", L"List"),
            label(81, {70, 10, 120, 20}, L"标题", L"Title"),
            SkinElement{},
        };
        elements()[2].checked = true;
        finish_initialisation();
        edit = new QLineEdit(this);
        const auto at = [&c](int v) { return static_cast<int>(static_cast<float>(v) * c.scale); };
        edit->setGeometry(at(70), at(62), at(50), at(14));
    }

    static QImage face(const QColor& fill) {
        QImage image(130, 100, QImage::Format_RGB32);
        image.fill(fill);
        return image;
    }

    std::vector<int> commands;
    std::vector<int> double_clicks;
    bool capturing = false;
    QLineEdit* edit = nullptr;
    int bar_width = 30;

protected:
    void on_command(int id) override {
        commands.push_back(id);
        if (id == kSingle || id == kCombo) {
            set_checked(elements(), kSingle, id == kSingle);
            set_checked(elements(), kCombo, id == kCombo);
        }
    }
    ElementTraits element_traits(int index) const override {
        ElementTraits t = SkinnedDialog::element_traits(index);
        const int id = elements()[static_cast<std::size_t>(index)].id;
        if (id == kSingle || id == kCombo) {
            t.role = ElementRole::kRadio;
            t.group = kRadioGroup;
            t.checkable = true;
            t.name_label = id == kSingle ? 71 : 72;
        } else if (kRows.contains(id)) {
            t.role = ElementRole::kListRow;
            t.group = kRowGroup;
        } else if (id == kCloseButton) {
            t.name_text = &kClose;
        }
        return t;
    }
    std::wstring element_description(int index) const override {
        return elements()[static_cast<std::size_t>(index)].id == kSave ? L"whole profile" : L"";
    }
    std::vector<ElementList> element_lists() const override { return {{kRows, 80}}; }
    bool has_double_click(int index) const override {
        return kRows.contains(elements()[static_cast<std::size_t>(index)].id);
    }
    void run_double_click(int index) override {
        double_clicks.push_back(elements()[static_cast<std::size_t>(index)].id);
    }
    int title_label() const override { return 81; }
    bool keys_captured() const override { return capturing; }
    std::wstring control_name(const QWidget& control) const override {
        return &control == edit ? in_language(kEditName) : std::wstring();
    }
    std::optional<DrawnBar> drawn_bar() const override {
        return DrawnBar{{10, 93, 110, 98}, bar_width, 0, &kBarName};
    }
};

class SkinnedDialogAccessTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }

    // Shows the window active, as the desktop does.
    void show(AccessWindow& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // A key press as the desktop delivers it: to the widget with the focus.
    static void key(AccessWindow& w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &w, k, m);
    }
    static int id_of(const AccessWindow& w, int index) {
        return index < 0 ? -1 : w.elements()[static_cast<std::size_t>(index)].id;
    }
    static QAccessibleInterface* interface_of(AccessWindow& w) {
        return QAccessible::queryAccessibleInterface(&w);
    }

    std::string language = "zh-CN";
    float scale = 1.0f;
    FontTable fonts;
    ScriptedWindowServices services;
    SkinContext context{language, scale, fonts, services};
};

struct Child {
    QAccessible::Role role;
    QString chinese;
    QString english;
};

TEST_F(SkinnedDialogAccessTest, EveryShownElementIsAChildWithRoleAndNameInBothLanguages) {
    AccessWindow w(context);
    QAccessibleInterface* window = interface_of(w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    // Save's caption label and the empty slot are no children; the list
    // holds its rows; the bar and the text box come last.
    const std::vector<Child> expected{
        {QAccessible::PushButton, "保存", "Save"},   {QAccessible::RadioButton, "单键", "Single"},
        {QAccessible::RadioButton, "组合", "Combo"}, {QAccessible::StaticText, "单键", "Single"},
        {QAccessible::StaticText, "组合", "Combo"},  {QAccessible::PushButton, "关闭", "Close"},
        {QAccessible::StaticText, "列表", "List"},   {QAccessible::StaticText, "标题", "Title"},
        {QAccessible::List, "列表", "List"},         {QAccessible::ProgressBar, "进度", "Progress"},
        {QAccessible::EditableText, "名称", "Name"},
    };
    for (const bool english : {false, true}) {
        language = english ? "en-US" : "zh-CN";
        EXPECT_EQ(window->text(QAccessible::Name), english ? "Title" : "标题");
        ASSERT_EQ(window->childCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            const Child& want = expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(child->role(), want.role) << i;
            EXPECT_EQ(child->text(QAccessible::Name), english ? want.english : want.chinese) << i;
            EXPECT_EQ(window->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), window);
        }
    }
    EXPECT_EQ(window->child(10)->object(), w.edit);
    EXPECT_EQ(window->child(0)->text(QAccessible::Description), "whole profile");
}

TEST_F(SkinnedDialogAccessTest, ListRowsWithTextAreItemsWithTheirSelectedState) {
    AccessWindow w(context);
    set_checked(w.elements(), kRows.at(1), true);
    QAccessibleInterface* list = interface_of(w)->child(8);
    ASSERT_EQ(list->childCount(), 2);  // the empty third row is no item
    EXPECT_EQ(list->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "B");
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_EQ(list->child(1)->parent(), list);
    EXPECT_EQ(list->indexOfChild(list->child(1)), 1);
}

TEST_F(SkinnedDialogAccessTest, StatesBoundsAndActions) {
    scale = 2.0f;
    AccessWindow w(context);
    show(w);
    QAccessibleInterface* window = interface_of(w);
    QAccessibleInterface* single = window->child(1);
    QAccessibleInterface* combo = window->child(2);
    EXPECT_TRUE(single->state().checkable);
    EXPECT_TRUE(single->state().checked);
    EXPECT_FALSE(combo->state().checked);
    EXPECT_FALSE(window->child(3)->state().focusable);  // static text
    // Bounds: the element's rectangle on the screen at the scale.
    EXPECT_EQ(window->child(0)->rect(), QRect(w.mapToGlobal(QPoint(20, 20)), QSize(60, 40)));
    EXPECT_EQ(window->child(3)->rect(), QRect(w.mapToGlobal(QPoint(44, 80)), QSize(76, 20)));

    // "Press" runs the element's command, as a click there does.
    QAccessibleActionInterface* action = combo->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(w.commands.empty()) << "runs once the request is answered";
    QCoreApplication::processEvents();
    EXPECT_EQ(w.commands, std::vector<int>{kCombo});
    EXPECT_TRUE(combo->state().checked);
    EXPECT_EQ(window->child(3)->actionInterface()->actionNames(), QStringList{});

    // List rows offer their double click as a second action.
    QAccessibleActionInterface* row = window->child(8)->child(0)->actionInterface();
    ASSERT_EQ(row->actionNames().size(), 2);
    row->doAction(row->actionNames()[1]);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.double_clicks, std::vector<int>{kRows.at(0)});
    EXPECT_EQ(row->localizedActionName(row->actionNames()[1]), "双击");
}

// What the handler below saw: each event's type, its object (a text box)
// or none, and a value change's value.
struct SeenEvent {
    QAccessible::Event type;
    QObject* object;
    int value;
};
std::vector<SeenEvent> seen_events;

void record_event(QAccessibleEvent* event) {
    const int value = event->type() == QAccessible::ValueChanged
                          ? static_cast<QAccessibleValueChangeEvent*>(event)->value().toInt()
                          : -1;
    seen_events.push_back({event->type(), event->object(), value});
}

bool seen(QAccessible::Event type, QObject* object, int value = -1) {
    return std::any_of(seen_events.begin(), seen_events.end(), [&](const SeenEvent& e) {
        return e.type == type && e.object == object && e.value == value;
    });
}

// While it lives, assistive technology listens (events go out only then, as
// a screen reader on the bus makes the platform do) and record_event sees
// them.
class ListeningReader {
public:
    ListeningReader()
        : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()),
          was_active_(platform_->isActive()) {
        platform_->setActive(true);
        before_ = QAccessible::installUpdateHandler(record_event);
        seen_events.clear();
    }
    ~ListeningReader() {
        QAccessible::installUpdateHandler(before_);
        platform_->setActive(was_active_);
    }
    ListeningReader(const ListeningReader&) = delete;
    ListeningReader& operator=(const ListeningReader&) = delete;

private:
    QPlatformAccessibility* platform_;
    bool was_active_;
    QAccessible::UpdateHandler before_ = nullptr;
};

TEST_F(SkinnedDialogAccessTest, TheBarReadsItsValueAndTheTextBoxItsNameAsTheyChange) {
    AccessWindow w(context);
    show(w);
    QAccessibleInterface* bar = interface_of(w)->child(9);
    ASSERT_EQ(bar->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 30);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(bar->text(QAccessible::Value), "30%");
    EXPECT_EQ(bar->rect(), QRect(w.mapToGlobal(QPoint(10, 93)), QSize(100, 5)));
    EXPECT_TRUE(bar->state().readOnly);
    EXPECT_EQ(interface_of(w)->childAt(w.mapToGlobal(QPoint(50, 95)).x(),
                                       w.mapToGlobal(QPoint(50, 95)).y()),
              bar);

    {
        const ListeningReader reader;
        w.bar_width = 140;  // beyond the area: full
        w.repaint();
        language = "en-US";  // a language switch repaints the window
        w.repaint();
    }
    EXPECT_TRUE(seen(QAccessible::ValueChanged, nullptr, 100));
    EXPECT_EQ(value->currentValue().toInt(), 100);
    EXPECT_TRUE(seen(QAccessible::NameChanged, w.edit));
    EXPECT_EQ(w.edit->accessibleName(), "Name");
    EXPECT_EQ(bar->text(QAccessible::Name), "Progress");
}

TEST_F(SkinnedDialogAccessTest, AScrollBarReadsItsPositionAndTellsWhenItMoves) {
    CSkinScrollBar bar(Qt::Vertical);
    bar.set_scroll_info({kScrollInfoAll, 0, 19, 6, 3});
    QAccessibleInterface* part = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_EQ(part->role(), QAccessible::ScrollBar);
    QAccessibleValueInterface* value = part->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 3);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 14);  // the last position a page of 6 allows

    {
        const ListeningReader reader;
        bar.set_scroll_info({kScrollInfoPos, 0, 0, 0, 3});  // no move
        bar.set_scroll_info({kScrollInfoPos, 0, 0, 0, 9});
        bar.adjust_range(-10);  // the position falls back to the new last one
    }
    ASSERT_EQ(seen_events.size(), 2u);
    EXPECT_TRUE(seen(QAccessible::ValueChanged, &bar, 9));
    EXPECT_TRUE(seen(QAccessible::ValueChanged, &bar, 4));
}

// A key a keyboard has on either side is named by its side when the
// picture shows both; a key alone, or whose twin is not shown, keeps its
// caption.
TEST(ElementNameTest, KeysOnBothSidesAreNamedByTheirSide) {
    const auto key = [](int id, int left, const wchar_t* caption) {
        SkinElement e;
        e.id = id;
        e.rect = {left, 0, left + 20, 20};
        e.captions = {{"zh-CN", caption}, {"en-US", caption}};
        return e;
    };
    const ElementArray picture{key(1, 0, L"Shift"),  key(2, 200, L"Shift"), key(3, 0, L"Ctrl"),
                               key(4, 200, L"Ctrl"), key(5, 40, L"Win"),    key(6, 60, L"Alt"),
                               key(7, 100, L"Z")};
    const ElementFilter without_right_ctrl = [](const SkinElement& e, int) { return e.id != 4; };
    ElementTraits traits;
    traits.role = ElementRole::kKey;
    struct Case {
        int index;
        const char* language;
        std::wstring name;
    };
    const Case cases[] = {
        {0, "en-US", L"Left Shift"}, {1, "en-US", L"Right Shift"}, {0, "zh-CN", L"左 Shift"},
        {1, "zh-CN", L"右 Shift"},   {2, "en-US", L"Ctrl"},        {4, "en-US", L"Win"},
        {5, "zh-CN", L"Alt"},        {6, "en-US", L"Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(element_name(picture, c.index, traits, 1.0f, without_right_ctrl, c.language),
                  c.name)
            << c.index << " " << c.language;
    }
    // Only keys: a button captioned "Shift" keeps its caption.
    traits.role = ElementRole::kButton;
    EXPECT_EQ(element_name(picture, 0, traits, 1.0f, {}, "en-US"), L"Shift");
}

TEST(ElementChangesTest, WhatAssistiveTechnologyIsToldOf) {
    const ElementState button{ElementRole::kButton, false, L"Save"};
    const ElementState radio{ElementRole::kRadio, true, L"Single"};
    const ElementState row{ElementRole::kListRow, false, L"A"};
    const ElementState none{};
    const std::vector<ElementState> before{button, radio, row, none};
    struct Case {
        std::vector<ElementState> after;
        std::vector<ElementChangeAt> changes;
    };
    const Case cases[] = {
        {before, {}},
        {{button, {ElementRole::kRadio, false, L"Single"}, row, none},
         {{1, ElementChange::kChecked}}},
        {{{ElementRole::kButton, false, L"保存"}, {ElementRole::kRadio, false, L"单键"}, row, none},
         {{0, ElementChange::kRenamed},
          {1, ElementChange::kChecked},
          {1, ElementChange::kRenamed}}},
        {{button, radio, none, {ElementRole::kListRow, false, L"B"}},
         {{2, ElementChange::kShownOrGone}, {3, ElementChange::kShownOrGone}}},
    };
    for (const Case& c : cases) EXPECT_EQ(element_changes(before, c.after), c.changes);
}

TEST_F(SkinnedDialogAccessTest, TabWalksTheElementsAndTextBoxesInReadingOrder) {
    AccessWindow w(context);
    show(w);
    // Focus starts on the first element of the walk.
    EXPECT_EQ(id_of(w, w.focused_element()), kSave);
    EXPECT_TRUE(w.hasFocus());
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focused;  // element id, or 0 for the text box
    };
    const Step steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, kCloseButton},
        {Qt::Key_Tab, Qt::NoModifier, kSingle},
        {Qt::Key_Tab, Qt::NoModifier, kCombo},
        {Qt::Key_Tab, Qt::NoModifier, kRows.at(0)},
        {Qt::Key_Tab, Qt::NoModifier, kRows.at(1)},
        {Qt::Key_Tab, Qt::NoModifier, 0},
        {Qt::Key_Tab, Qt::NoModifier, kSave},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, kRows.at(1)},
        {Qt::Key_Up, Qt::NoModifier, kRows.at(0)},
        {Qt::Key_Up, Qt::NoModifier, kRows.at(0)},
        {Qt::Key_Left, Qt::NoModifier, kRows.at(0)},
        {Qt::Key_Right, Qt::NoModifier, kRows.at(1)},
    };
    for (const Step& s : steps) {
        key(w, s.key, s.modifiers);
        if (s.focused == 0) {
            EXPECT_EQ(QApplication::focusWidget(), w.edit);
            EXPECT_EQ(w.focused_element(), -1);
        } else {
            EXPECT_EQ(id_of(w, w.focused_element()), s.focused);
            EXPECT_EQ(QApplication::focusWidget(), &w);
        }
    }
    EXPECT_TRUE(w.commands.empty());
}

TEST_F(SkinnedDialogAccessTest, SpaceAndEnterPressTheFocusedElementEscCancels) {
    AccessWindow w(context);
    show(w);
    key(w, Qt::Key_Tab);
    key(w, Qt::Key_Tab);  // the Single radio
    key(w, Qt::Key_Right);
    EXPECT_EQ(id_of(w, w.focused_element()), kCombo);
    key(w, Qt::Key_Space);
    key(w, Qt::Key_Left);
    key(w, Qt::Key_Return);
    key(w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.commands, (std::vector<int>{kCombo, kSingle, kSingle}));
    EXPECT_TRUE(interface_of(w)->child(1)->state().checked);
    key(w, Qt::Key_Escape);
    EXPECT_EQ(w.result(), kDialogCancel);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SkinnedDialogAccessTest, TheFocusedElementIsReadAndComesBackAfterAMessage) {
    AccessWindow w(context);
    show(w);
    key(w, Qt::Key_Tab);
    EXPECT_EQ(interface_of(w)->focusChild()->text(QAccessible::Name), "关闭");
    EXPECT_TRUE(interface_of(w)->child(5)->state().focused);

    // A message box takes the focus and gives it back to the same element.
    QDialog message(&w);
    message.show();
    QApplication::setActiveWindow(&message);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
    EXPECT_FALSE(w.hasFocus());
    message.close();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(id_of(w, w.focused_element()), kCloseButton);
    EXPECT_TRUE(interface_of(w)->child(5)->state().focused);
}

TEST_F(SkinnedDialogAccessTest, EnterATextBoxPassesOnPressesNothing) {
    AccessWindow w(context);
    show(w);
    w.edit->setFocus();
    key(w, Qt::Key_Return);
    EXPECT_TRUE(w.commands.empty());
    EXPECT_TRUE(w.isVisible());
}

// A text box that goes away while it handles a key (an edit in a list that
// ends on Enter and hides, a box disabled by what it started): the element
// focused before has the focus again, and the key that ended the box is no
// press of that element.
TEST_F(SkinnedDialogAccessTest, ATextBoxThatGoesAwayOnAKeyGivesTheFocusBackUnpressed) {
    const std::function<void(QLineEdit&)> ways_to_go[] = {
        [](QLineEdit& edit) { edit.hide(); },
        [](QLineEdit& edit) { edit.setEnabled(false); },
    };
    for (const auto& go : ways_to_go) {
        AccessWindow w(context);
        show(w);
        key(w, Qt::Key_Tab);  // the close button
        QObject::connect(w.edit, &QLineEdit::editingFinished, w.edit, [&w, &go] { go(*w.edit); });
        w.edit->setFocus();
        key(w, Qt::Key_Return);
        EXPECT_TRUE(w.commands.empty());
        EXPECT_EQ(id_of(w, w.focused_element()), kCloseButton);
        EXPECT_EQ(QApplication::focusWidget(), &w);
        EXPECT_TRUE(w.isVisible());
        QCoreApplication::processEvents();
        key(w, Qt::Key_Return);  // the next Enter is the element's
        EXPECT_EQ(w.commands, std::vector<int>{kCloseButton});
    }
}

TEST_F(SkinnedDialogAccessTest, NoKeyNavigatesWhileACaptureTakesThem) {
    AccessWindow w(context);
    show(w);
    w.capturing = true;
    for (const Qt::Key k :
         {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
        key(w, k);
    }
    EXPECT_EQ(id_of(w, w.focused_element()), kSave);
    EXPECT_TRUE(w.commands.empty());
    EXPECT_TRUE(w.isVisible());
}

// Pixels of `image` in the ring's amber.
int ring_pixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() > 150 && c.blue() < 60;
        }
    }
    return count;
}

TEST_F(SkinnedDialogAccessTest, TheRingShowsAfterAKeyAroundTheFocusedElementAtTheScale) {
    for (const float s : {1.0f, 2.0f}) {
        scale = s;
        AccessWindow w(context);
        show(w);
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(1, 95));  // the mouse was used last
        EXPECT_FALSE(w.focus_ring_shown());
        EXPECT_EQ(ring_pixels(w.rendered_image()), 0);
        key(w, Qt::Key_Tab);
        key(w, Qt::Key_Tab);  // the Single radio, 10 x 10 design pixels
        ASSERT_TRUE(w.focus_ring_shown());
        const QImage image = w.rendered_image();
        // Two design pixels of amber all round (112 of them), outside a dark
        // line; the smooth stretch blends the band's edges at scale 2.
        const int ring = ring_pixels(image);
        EXPECT_GE(ring, static_cast<int>(70 * s * s));
        EXPECT_LE(ring, static_cast<int>(150 * s * s));
        EXPECT_EQ(image.pixelColor(static_cast<int>(15 * s), static_cast<int>(45 * s)), kChecked);
        const QColor outside = image.pixelColor(static_cast<int>(8 * s), static_cast<int>(45 * s));
        EXPECT_GT(outside.red(), 200);
        // A text box with the focus takes the ring away.
        w.edit->setFocus();
        EXPECT_FALSE(w.focus_ring_shown());
        EXPECT_EQ(ring_pixels(w.rendered_image()), 0);
    }
}

}  // namespace
}  // namespace zd30::skin
