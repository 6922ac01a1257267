/*
 * Tests the skinned scroll bar at two levels. The first is pure logic: paint_layout, part_span and
 * hit_part turn a ScrollRange, a bar length and a cell size into spans along the bar.
 * ScrollBarLogic is then driven by explicit pointer positions and hand-fired timer ticks, and it
 * reports (request, position) pairs through a callback. The second level is the Qt widget
 * CSkinScrollBar, which paints each part from a cell of a skin image and emits scrolled. Its tests
 * use QTest events, and qWait where the real timers matter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "skin/scroll_bar_logic.h"
#include "skin/skin_scroll_bar.h"
#include "tests/support/qt_application.h"

namespace zd30::skin {
namespace {

// f = 10, a vertical bar 100 long: T = 80.
constexpr int kCell = 10;
// With 10 px cells on a 100 px bar, each arrow takes 10 px, leaving a track of 80.
constexpr int kLength = 100;

// The last field is the track position. It is -1 outside a drag and returns to -1 when the drag
// ends.
ScrollRange range(int min, int max, int page, int pos) { return {min, max, page, pos, -1}; }

// Worked numbers: the thumb length is 80 × page / (max − min + 1), so 80 × 10 / 100 = 8. The thumb
// starts at 10 + 72 × pos / 90, where 72 is 80 − 8 and 90 is the number of positions. Position 45
// gives 46 and position 90 gives 82. When there is no thumb it sits empty at the track's middle,
// 50. A 15 px bar splits into arrows of 7 px each (0 to 7 and 8 to 15).
TEST(ScrollBarGeometry, PartsAlongTheBar) {
    const struct {
        ScrollRange r;
        int length;
        Span up, page_up, thumb, page_down, down;
    } cases[] = {
        // page 10 of 100: thumb 80 * 10 / 100 = 8
        {.r = range(0, 99, 10, 0),
         .length = kLength,
         .up = {0, 10},
         .page_up = {10, 10},
         .thumb = {10, 18},
         .page_down = {18, 90},
         .down = {90, 100}},
        {.r = range(0, 99, 10, 45),
         .length = kLength,
         .up = {0, 10},
         .page_up = {10, 46},
         .thumb = {46, 54},
         .page_down = {54, 90},
         .down = {90, 100}},
        {.r = range(0, 99, 10, 90),
         .length = kLength,
         .up = {0, 10},
         .page_up = {10, 82},
         .thumb = {82, 90},
         .page_down = {90, 90},
         .down = {90, 100}},
        // page 5: 4 pixels, raised to 6
        {.r = range(0, 99, 5, 0),
         .length = kLength,
         .up = {0, 10},
         .page_up = {10, 10},
         .thumb = {10, 16},
         .page_down = {16, 90},
         .down = {90, 100}},
        // page covers the range: no thumb painted
        {.r = range(0, 9, 10, 0),
         .length = kLength,
         .up = {0, 10},
         .page_up = {10, 50},
         .thumb = {50, 50},
         .page_down = {50, 90},
         .down = {90, 100}},
        // shorter than two cells: the arrows share the length, no thumb
        {.r = range(0, 99, 10, 0),
         .length = 15,
         .up = {0, 7},
         .page_up = {7, 7},
         .thumb = {7, 7},
         .page_down = {7, 8},
         .down = {8, 15}},
        // empty range: no thumb, no division by zero
        {.r = range(0, -1, 0, 0),
         .length = kLength,
         .up = {0, 10},
         .page_up = {10, 50},
         .thumb = {50, 50},
         .page_down = {50, 90},
         .down = {90, 100}},
    };
    // Compares the five parts in order along the bar: line up, page up, thumb, page down, line
    // down.
    for (const auto& c : cases) {
        const BarLayout l = paint_layout(c.r, c.length, kCell);
        const Span got[] = {part_span(l, kPartLineUp), part_span(l, kPartPageUp),
                            part_span(l, kPartThumb), part_span(l, kPartPageDown),
                            part_span(l, kPartLineDown)};
        const Span want[] = {c.up, c.page_up, c.thumb, c.page_down, c.down};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(got[i].begin, want[i].begin) << "pos " << c.r.pos << " part " << i;
            EXPECT_EQ(got[i].end, want[i].end) << "pos " << c.r.pos << " part " << i;
        }
    }
}

// Spans are half-open: 53 is still on the thumb, while 54 is page down. Positions past the end,
// such as 150, still hit the line down arrow; -1 hits nothing.
TEST(ScrollBarGeometry, HitTest) {
    const ScrollRange r = range(0, 99, 10, 45);  // thumb 46..54
    const struct {
        int c;
        int part;
    } cases[] = {{-1, kPartNone},     {0, kPartLineUp},    {9, kPartLineUp},    {10, kPartPageUp},
                 {45, kPartPageUp},   {46, kPartThumb},    {53, kPartThumb},    {54, kPartPageDown},
                 {89, kPartPageDown}, {90, kPartLineDown}, {150, kPartLineDown}};
    for (const auto& c : cases) EXPECT_EQ(hit_part(r, kLength, kCell, c.c), c.part) << c.c;
    // The page covers the range: no thumb is painted, yet one is hit.
    EXPECT_EQ(hit_part(range(0, 9, 10, 0), kLength, kCell, 50), kPartThumb);
}

// The fixture uses a 100 px bar with range 0 to 99, page 10 and position 0, which puts the thumb
// at 10 to 18. It records every (request, position) pair the logic sends. In move and button_down
// the first coordinate runs along the bar and the second runs across it.
class ScrollBarLogicTest : public ::testing::Test {
protected:
    ScrollBarLogicTest() {
        logic.set_size(kCell, kLength, kCell);
        logic.range() = range(0, 99, 10, 0);
    }
    std::vector<std::pair<int, int>> sent;
    ScrollBarLogic logic{[this](int request, int position) {
        sent.push_back({request, position});
    }};
};

// The press sends one line up notification and starts the delay timer. When the delay tick fires,
// pos already equals min, so nothing is sent and the timer stops. Releasing the button returns the
// arrow to its normal row.
TEST_F(ScrollBarLogicTest, FirstArrowAtTheStartNotifiesOnceOnly) {
    logic.button_down(5, 5);
    EXPECT_EQ(logic.timer(), BarTimer::kDelay);
    EXPECT_EQ(logic.row_of(kPartLineUp), kRowPressed);
    logic.timer_fired();  // delay over: the repeat tick finds pos = min
    EXPECT_EQ(logic.timer(), BarTimer::kNone);
    logic.button_up(5, 5);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{kPartLineUp, 0}}));
    EXPECT_EQ(logic.row_of(kPartLineUp), kRowNormal);
}

// The repeat keeps going at pos 90, the last position a page allows, and stops only once pos
// reaches max 99. The notifications count as press (1), delay tick (2) and repeat tick (3); the
// tick that finds pos at 99 stops the timer without sending anything.
TEST_F(ScrollBarLogicTest, SecondArrowRepeatsUntilPosReachesMax) {
    logic.range().pos = 90;  // the last position the page allows
    logic.button_down(95, 5);
    logic.timer_fired();
    EXPECT_EQ(logic.timer(), BarTimer::kRepeat);
    logic.timer_fired();
    EXPECT_EQ(sent.size(), 3u);  // press, delay tick, repeat tick
    logic.range().pos = 99;
    logic.timer_fired();
    EXPECT_EQ(logic.timer(), BarTimer::kNone);
    EXPECT_EQ(sent.size(), 3u);
}

// While the pointer is off the part, the row returns to normal and ticks send nothing, but the
// timer keeps running. A tick that finds the thumb under the pointer stops the timer without a
// notification.
TEST_F(ScrollBarLogicTest, RepeatPausesOutsideThePartAndTrackStopsAtTheThumb) {
    logic.button_down(60, 5);  // page down (thumb at 10..18)
    logic.move(60, 30);        // off the bar
    EXPECT_EQ(logic.row_of(kPartPageDown), kRowNormal);
    logic.timer_fired();
    EXPECT_EQ(sent.size(), 1u);
    logic.move(60, 5);
    logic.timer_fired();
    EXPECT_EQ(sent.size(), 2u);
    logic.range().pos = 56;  // thumb now 60..68, under the pointer
    logic.timer_fired();
    EXPECT_EQ(logic.timer(), BarTimer::kNone);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back(), std::make_pair(int(kPartPageDown), 0));
}

// A press at 12 lands on the thumb (10 to 18). A move of 36 px out of 72 movable gives 36 × 90 /
// 72 = 45. The track position is clamped to the range 0 to 90. A repeated position sends nothing,
// and release sends kScrollThumbPosition with the last tracked value.
TEST_F(ScrollBarLogicTest, DragIsClampedAndEndsWithThumbPosition) {
    logic.button_down(12, 5);  // on the thumb
    EXPECT_TRUE(logic.dragging());
    EXPECT_EQ(logic.row_of(kPartThumb), kRowPressed);
    logic.move(48, 5);  // 36 px of 72 movable: half of 90
    EXPECT_EQ(logic.range().track_pos, 45);
    logic.move(48, 60);          // across the bar does not matter while dragging
    EXPECT_EQ(sent.size(), 1u);  // unchanged position: no notification
    logic.move(400, 5);
    EXPECT_EQ(logic.range().track_pos, 90);
    logic.move(-300, 5);
    EXPECT_EQ(logic.range().track_pos, 0);
    logic.move(400, 5);
    logic.button_up(400, 5);
    EXPECT_EQ(logic.range().track_pos, -1);
    EXPECT_FALSE(logic.dragging());
    const std::vector<std::pair<int, int>> expected{{kScrollThumbTrack, 45},
                                                    {kScrollThumbTrack, 90},
                                                    {kScrollThumbTrack, 0},
                                                    {kScrollThumbTrack, 90},
                                                    {kScrollThumbPosition, 90}};
    EXPECT_EQ(sent, expected);
}

// Only the arrows and the thumb take a hover row; page areas stay normal. leave() clears the
// hover, and hovering never sends a notification.
TEST_F(ScrollBarLogicTest, HoverLooksOfArrowsAndThumbOnly) {
    logic.move(14, 5);
    EXPECT_EQ(logic.row_of(kPartThumb), kRowHover);
    logic.move(95, 5);
    EXPECT_EQ(logic.row_of(kPartThumb), kRowNormal);
    EXPECT_EQ(logic.row_of(kPartLineDown), kRowHover);
    logic.move(50, 5);
    EXPECT_EQ(logic.row_of(kPartPageDown), kRowNormal);
    logic.move(95, 5);
    logic.leave();
    EXPECT_EQ(logic.row_of(kPartLineDown), kRowNormal);
    EXPECT_TRUE(sent.empty());
}

// Skin of 9 x 3 cells of 10 px, each one flat colour.
QColor cell_colour(int column, int row) { return QColor(column * 25, row * 100, 60); }

// A 90 × 30 image holding 9 columns and 3 rows of 10 px cells.
QImage flat_skin() {
    QImage skin(90, 30, QImage::Format_RGB32);
    QPainter painter(&skin);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column)
            painter.fillRect(column * 10, row * 10, 10, 10, cell_colour(column, row));
    return skin;
}

// set_skin makes the bar one cell thick and keeps its top-left corner. The vertical parts are read
// from columns 0 to 3 and the horizontal parts from columns 4 to 7; row 2 gives the pressed look.
TEST(SkinScrollBar, PaintsFromTheSkinAndNotifiesTheOwner) {
    test_support::qt_application();
    const QImage skin = flat_skin();
    QWidget owner;
    CSkinScrollBar bar(Qt::Vertical, &owner);
    bar.setGeometry(5, 5, 30, kLength);
    bar.set_skin(&skin);
    EXPECT_EQ(bar.geometry(), QRect(5, 5, 10, kLength));  // one cell thick, corner kept
    // The fields are, in order: the info mask, min, max, page, pos and track position.
    bar.set_scroll_info({kScrollInfoAll, 0, 99, 10, 45, -1});
    std::vector<int> requests;
    QObject::connect(&bar, &CSkinScrollBar::scrolled,
                     [&requests](int request, int) { requests.push_back(request); });

    QImage image = bar.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), cell_colour(0, 0));   // up arrow
    EXPECT_EQ(image.pixelColor(5, 95), cell_colour(1, 0));  // down arrow
    EXPECT_EQ(image.pixelColor(5, 50), cell_colour(2, 0));  // thumb 46..54
    EXPECT_EQ(image.pixelColor(5, 30), cell_colour(3, 0));  // track
    EXPECT_EQ(image.pixelColor(5, 70), cell_colour(3, 0));

    // The press and release on the down arrow send line down, and the click on the up arrow sends
    // line up. The double click that follows adds no request.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(5, 95));
    EXPECT_EQ(bar.grab().toImage().pixelColor(5, 95), cell_colour(1, 2));  // pressed look
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(5, 95));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(5, 5));  // the second click's press
    EXPECT_EQ(requests, (std::vector<int>{kPartLineDown, kPartLineUp}));  // double click swallowed

    // The horizontal bar is forced to 10 px tall. With pos 0 the thumb spans 10 to 18, so x = 14
    // is on the thumb and x = 50 is on the track.
    CSkinScrollBar across(Qt::Horizontal, &owner);
    across.setGeometry(0, 0, kLength, 40);
    across.set_skin(&skin);
    EXPECT_EQ(across.height(), 10);
    across.set_scroll_info({kScrollInfoAll, 0, 99, 10, 0, -1});
    image = across.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), cell_colour(4, 0));   // left arrow
    EXPECT_EQ(image.pixelColor(14, 5), cell_colour(6, 0));  // thumb
    EXPECT_EQ(image.pixelColor(50, 5), cell_colour(7, 0));  // track
}

// Worked numbers for adjust_range. A delta of -20 turns max 99 into 79, and pos is then limited to
// max − page + 1 = 70. With max 3 and a delta of -6 the result would be -3, which is below 0, so
// max becomes page − 1 = 9. With max 5 and page 10, the limit 5 − 10 + 1 = -4 is below min, so pos
// becomes min, 0.
TEST(SkinScrollBar, AdjustRange) {
    test_support::qt_application();
    CSkinScrollBar bar(Qt::Vertical);
    const struct {
        ScrollInfo before;
        int delta;
        int want_max, want_pos;
    } cases[] = {
        {.before = {.min = 0, .max = 99, .page = 10, .pos = 90},
         .delta = -20,
         .want_max = 79,
         .want_pos = 70},  // removed items pull pos back
        {.before = {.min = 0, .max = 99, .page = 10, .pos = 40},
         .delta = 5,
         .want_max = 104,
         .want_pos = 40},
        {.before = {.min = 0, .max = 3, .page = 10, .pos = 0},
         .delta = -6,
         .want_max = 9,
         .want_pos = 0},  // max below 0: page - 1
        {.before = {.min = 0, .max = 5, .page = 10, .pos = 3},
         .delta = 0,
         .want_max = 5,
         .want_pos = 0},  // pos clamped at min
    };
    // Reuses one bar; set_scroll_info resets its state before each case.
    for (const auto& c : cases) {
        bar.set_scroll_info(c.before);
        bar.adjust_range(c.delta);
        EXPECT_EQ(bar.scroll_info().max, c.want_max);
        EXPECT_EQ(bar.scroll_info().pos, c.want_pos);
    }
}

}  // namespace
}  // namespace zd30::skin

namespace zd30::skin {
namespace {

// Uses real timers. After 300 ms only the press has notified. By 720 ms the delay tick (at 500 ms)
// and at least one repeat tick have fired; pos 50 is far from max, so the repeat does not stop by
// itself. After release, 250 ms pass with no further notification.
TEST(SkinScrollBar, HeldArrowRepeatsAfterTheDelay) {
    test_support::qt_application();
    const QImage skin = flat_skin();
    CSkinScrollBar bar(Qt::Vertical);
    bar.setGeometry(0, 0, 10, kLength);
    bar.set_skin(&skin);
    bar.set_scroll_info({kScrollInfoAll, 0, 99, 10, 50, -1});
    int notifications = 0;
    QObject::connect(&bar, &CSkinScrollBar::scrolled,
                     [&notifications](int, int) { ++notifications; });
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(5, 95));
    QTest::qWait(300);
    EXPECT_EQ(notifications, 1);  // still in the start delay
    QTest::qWait(420);            // delay tick at 500 ms, repeat ticks every 100 ms
    EXPECT_GE(notifications, 3);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(5, 95));
    const int at_release = notifications;
    QTest::qWait(250);
    EXPECT_EQ(notifications, at_release);
}

}  // namespace
}  // namespace zd30::skin
