// Both backlight windows from the keyboard alone and as a screen reader
// reads them: the arrows walk the keyboard picture, Space picks or selects
// the focused key, Enter keeps its meaning, and every key is a named button
// described by its colour.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include "backlight/CZD30DialogBkLightMultiSelect.h"
#include "backlight/CZD30DialogBkLightSettings.h"
#include "backlight_fixture.h"
#include "skin/element_array.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/skin_constants.h"

namespace zd30::backlight::testing {
namespace {

void key(QWidget& window, Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

// The key index of the focused element, or -1 when no key has the focus.
int focused_key(const skin::SkinnedDialog& window) {
    const int index = window.focused_element();
    if (index < 0) return -1;
    const skin::SkinElement& e = window.elements()[static_cast<std::size_t>(index)];
    return skin::kBacklightKeys.contains(e.id) ? e.value : -1;
}

// The accessible child named `name` of the window.
QAccessibleInterface* child_named(QWidget& window, const QString& name) {
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < w->childCount(); ++i) {
        if (w->child(i)->text(QAccessible::Name) == name) return w->child(i);
    }
    return nullptr;
}

class BacklightKeyboardTest : public BacklightWindowTest {
protected:
    SimulatedRig rig;
};

TEST_F(BacklightKeyboardTest, ArrowsWalkThePictureSpacePicksEnterKeepsTheColours) {
    config.backlight.entries[17] = {10, 20, 30};
    CZD30DialogBkLightSettings window(opening(rig));
    window.show();
    EXPECT_EQ(focused_key(window), 1) << "focus starts on Esc";
    // Right along the top row, Down to the nearest key of the row below.
    struct Step {
        Qt::Key key;
        int focused;
    };
    const Step steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 3},  {Qt::Key_Down, 17},
                          {Qt::Key_Left, 16}, {Qt::Key_Right, 17}, {Qt::Key_Up, 3}};
    for (const Step& s : steps) {
        key(window, s.key);
        EXPECT_EQ(focused_key(window), s.focused);
    }
    key(window, Qt::Key_Down);
    services.colours = {0x00FF00};
    key(window, Qt::Key_Space);  // picks key 17's colour, starting from its own
    EXPECT_EQ(services.colour_requests, std::vector<int32_t>{0x1E140A});
    EXPECT_EQ(window.working_copy().entries[17], (model::BacklightColour{0, 255, 0}));
    key(window, Qt::Key_Return);  // Enter still answers like OK
    EXPECT_EQ(window.result(), skin::kDialogOk);
    EXPECT_EQ(config.backlight.entries[17], (model::BacklightColour{0, 255, 0}));
}

TEST_F(BacklightKeyboardTest, TabLeavesThePictureForTheButtonsInReadingOrder) {
    config.backlight.entries[3] = {1, 1, 1};
    CZD30DialogBkLightSettings window(opening(rig));
    window.show();
    std::vector<int> ids;
    for (const int index : window.focus_order()) {
        ids.push_back(window.elements()[static_cast<std::size_t>(index)].id);
    }
    ASSERT_EQ(ids.size(), 1u + 68u + 7u);
    EXPECT_EQ(ids.front(), skin::kBacklightClose);
    EXPECT_EQ(ids[1], skin::kBacklightKeys.at(0));
    EXPECT_EQ(ids[68], skin::kBacklightKeys.at(67));
    const std::vector<int> buttons(ids.begin() + 69, ids.end());
    EXPECT_EQ(buttons, (std::vector<int>{skin::kBacklightDefault, skin::kBacklightSetAll,
                                         skin::kBacklightMultiKey, skin::kBacklightRead,
                                         skin::kBacklightWrite, skin::kBacklightOk,
                                         skin::kBacklightCancel}));
    // From the last key Tab goes on to Default, Space presses it.
    window.focus_element(skin::find_element(window.elements(), skin::kBacklightKeys.at(67)));
    key(window, Qt::Key_Tab);
    ASSERT_EQ(window.elements()[static_cast<std::size_t>(window.focused_element())].id,
              skin::kBacklightDefault);
    key(window, Qt::Key_Space);
    EXPECT_EQ(window.working_copy().entries[3], (model::BacklightColour{}));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(BacklightKeyboardTest, KeysAreNamedButtonsDescribedByTheirColour) {
    config.backlight.entries[1] = {255, 128, 0};
    for (const bool english : {true, false}) {
        language = english ? "en-US" : "zh-CN";
        CZD30DialogBkLightSettings window(opening(rig));
        QAccessibleInterface* esc = child_named(window, "Esc");
        ASSERT_NE(esc, nullptr);
        EXPECT_EQ(esc->role(), QAccessible::PushButton);
        EXPECT_EQ(esc->text(QAccessible::Description),
                  english ? "Red 255, green 128, blue 0" : "红 255，绿 128，蓝 0");
        EXPECT_FALSE(esc->state().checkable);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name),
                  english ? "BackLight Settings" : "背光设置面板");
        EXPECT_NE(child_named(window, english ? "Close" : "关闭"), nullptr);
        EXPECT_NE(child_named(window, english ? "Multi Key" : "多键设置"), nullptr);
    }
}

TEST_F(BacklightKeyboardTest, TheSelectionWindowSelectsByKeyAndEnterAsksTheColour) {
    MultiKeyExchange exchange;
    CZD30DialogBkLightMultiSelect window(context, plain_faces(864, 388), exchange);
    window.show();
    key(window, Qt::Key_Right);
    key(window, Qt::Key_Space);
    EXPECT_TRUE(exchange.selected[2]);
    QAccessibleInterface* one = child_named(window, "1");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->state().checkable);
    EXPECT_TRUE(one->state().checked);
    key(window, Qt::Key_Space);
    EXPECT_FALSE(one->state().checked);
    key(window, Qt::Key_Space);
    services.colours = {0x0000FF};
    key(window, Qt::Key_Enter);
    EXPECT_EQ(window.result(), skin::kDialogOk);
    EXPECT_EQ(exchange.chosen, (model::BacklightColour{255, 0, 0}));
}

}  // namespace
}  // namespace zd30::backlight::testing
