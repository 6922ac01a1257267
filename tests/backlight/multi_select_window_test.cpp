// The multi-key selection window headless: selecting keys, "Set Color",
// closing, Enter, and how keys are framed and shown.
#include "backlight/CZD30DialogBkLightMultiSelect.h"

#include <QApplication>
#include <QKeyEvent>

#include "backlight_fixture.h"
#include "skin/layouts/backlight_layout.h"
#include "skin/skin_constants.h"

namespace zd30::backlight::testing {
namespace {

using model::BacklightColour;

// Seeds three key colours that are framed in special ways: the colour key, pure red, and a red
// above 255.
class MultiSelectWindowTest : public BacklightWindowTest {
protected:
    MultiSelectWindowTest() {
        exchange.colours[9] = {1, 3, 255};
        exchange.colours[10] = {255, 0, 0};
        // Stored as 300, this red is shown by its low byte, 300 - 256 = 44.
        exchange.colours[11] = {300, 0, 0};
    }

    // Each call builds a new window bound to the one exchange member, so what one window writes
    // there is seen by the next.
    std::unique_ptr<CZD30DialogBkLightMultiSelect> window() {
        return std::make_unique<CZD30DialogBkLightMultiSelect>(context, plain_faces(864, 388),
                                                               exchange);
    }

    MultiKeyExchange exchange;
};

TEST_F(MultiSelectWindowTest, AKeyClickFlipsItsSelection) {
    auto w = window();
    click(*w, key_id(5));
    click(*w, key_id(6));
    click(*w, key_id(6));
    EXPECT_TRUE(exchange.selected[5]);
    // A second click on the same key deselects it again.
    EXPECT_FALSE(exchange.selected[6]) << "clicked twice";
    const skin::SkinRect five = skin::backlight_key_rect(5);
    const skin::SkinRect six = skin::backlight_key_rect(6);
    // Two pixels in from the key's corner lies the key face, past its frame. A selected key is
    // painted in the checked look.
    EXPECT_EQ(canvas_colour(*w, five.left + 2, five.top + 2), kCheckedLook);
    EXPECT_EQ(canvas_colour(*w, six.left + 2, six.top + 2), kNormalLook);
}

TEST_F(MultiSelectWindowTest, SetColorAnswersOkOnlyOnceAColourIsChosen) {
    auto w = window();
    w->show();
    click(*w, key_id(5));
    // An empty answer plays a cancelled colour dialog.
    services.colours = {std::nullopt};
    click(*w, skin::kMultiSelectSetColour);
    EXPECT_TRUE(w->isVisible()) << "a cancelled colour dialog keeps the window open";
    EXPECT_TRUE(exchange.selected[5]);
    services.colours = {0x00FF00};
    click(*w, skin::kMultiSelectSetColour);
    EXPECT_EQ(w->result(), skin::kDialogOk);
    EXPECT_EQ(exchange.chosen, (BacklightColour{0, 255, 0}));
    // Both requests start from 0, not from a selected key's colour.
    EXPECT_EQ(services.colour_requests, (std::vector<int32_t>{0, 0})) << "starts black";
}

TEST_F(MultiSelectWindowTest, EnterAsksForTheColourAndCloseCancels) {
    auto w = window();
    click(*w, key_id(5));
    // Return instead of a click on Set Color.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    EXPECT_EQ(services.colour_requests.size(), 1u);
    // A result of 0 means the window has not been closed.
    EXPECT_EQ(w->result(), 0) << "no colour chosen: still open";

    auto closing = window();
    click(*closing, key_id(5));
    click(*closing, skin::kMultiSelectClose);
    EXPECT_EQ(closing->result(), skin::kDialogCancel);
}

TEST_F(MultiSelectWindowTest, KeysAreFramedVisiblyInTheirColours) {
    auto w = window();
    // A frame equal to the colour key is drawn with blue one lower, 255 to 254.
    EXPECT_EQ(frame_colour_of(*w, 9), QColor(1, 3, 254)) << "the colour key";
    // This window frames pure red with green raised to 1.
    EXPECT_EQ(frame_colour_of(*w, 10), QColor(255, 1, 0)) << "pure red";
    EXPECT_EQ(frame_colour_of(*w, 11), QColor(44, 0, 0)) << "the low byte of 300";
    // Key 12 was not seeded.
    EXPECT_EQ(frame_colour_of(*w, 12), QColor(0, 0, 0)) << "black";
}

}  // namespace
}  // namespace zd30::backlight::testing
