#include <gtest/gtest.h>

#include "skin/hit_test.h"

namespace zd30::skin {
namespace {

// Client area 200 x 100; A and B overlap at x 40..49; a label lies over C;
// slot 4 is an empty slot over everything.
ElementArray sample() {
    ElementArray a(5);
    a[0].id = 10;
    a[0].rect = {20, 20, 50, 40};  // A
    a[1].id = 11;
    a[1].rect = {40, 20, 70, 40};  // B
    a[2].id = 12;
    a[2].rect = {100, 50, 150, 80};  // C
    a[3].id = 65;
    a[3].label = true;
    a[3].rect = {90, 40, 160, 90};
    a[4].rect = {0, 0, 200, 100};  // id -1
    return a;
}

TEST(HitTest, AnswersByPlace) {
    const struct {
        Point p;
        int answer;
        int command;
    } cases[] = {
        {{20, 20}, kHitClient, 10},    // top-left corner inclusive
        {{45, 30}, kHitClient, 10},    // overlap: the earlier element wins
        {{50, 30}, kHitClient, 11},    // A's right edge is outside A
        {{60, 40}, kHitCaption, -1},   // B's bottom edge is outside B
        {{120, 60}, kHitClient, 12},   // label over C: C gets it
        {{95, 45}, kHitCaption, -1},   // label alone: never hit
        {{10, 10}, kHitCaption, -1},   // open face drags the window
        {{194, 50}, kHitCaption, -1},  // exactly 6 inside the right edge
        {{195, 50}, kHitRight, -1},   {{100, 95}, kHitBottom, -1}, {{195, 95}, kHitBottomRight, -1},
    };
    for (const auto& c : cases) {
        ElementArray a = sample();
        EXPECT_EQ(hit_test(a, c.p, 200, 100).answer, c.answer) << c.p.x << "," << c.p.y;
        EXPECT_EQ(click_command(a, c.p), c.command) << c.p.x << "," << c.p.y;
    }
}

TEST(HitTest, TracksHoverAndReportsOnlyChanges) {
    ElementArray a = sample();
    HitTestResult r = hit_test(a, {45, 30}, 200, 100);
    EXPECT_TRUE(a[0].hover);
    EXPECT_TRUE(a[1].hover);  // both overlapping elements show hover
    EXPECT_EQ(r.invalidated.size(), 2u);

    r = hit_test(a, {46, 31}, 200, 100);
    EXPECT_TRUE(r.invalidated.empty());  // nothing changed: nothing to repaint

    r = hit_test(a, {60, 30}, 200, 100);
    EXPECT_FALSE(a[0].hover);
    EXPECT_TRUE(a[1].hover);
    ASSERT_EQ(r.invalidated.size(), 1u);
    EXPECT_EQ(r.invalidated[0].left, 20);

    hit_test(a, {95, 45}, 200, 100);
    EXPECT_FALSE(a[3].hover);  // a label never takes hover
    EXPECT_FALSE(a[4].hover);  // nor an empty slot
}

TEST(HitTest, FilterHidesElements) {
    ElementArray a = sample();
    const ElementFilter not_a = [](const SkinElement&, int index) { return index != 0; };
    EXPECT_EQ(click_command(a, {45, 30}, not_a), 11);
    hit_test(a, {25, 30}, 200, 100, not_a);
    EXPECT_FALSE(a[0].hover);
}

}  // namespace
}  // namespace zd30::skin
