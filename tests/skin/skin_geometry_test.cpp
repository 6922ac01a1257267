/*
 * Tests the skin's geometry helpers: a scale factor taken from screen height, scaling element
 * rectangles while labels stay in design pixels, mapping them back to design boxes, centring
 * windows, and hit-testing points.
 */
#include <gtest/gtest.h>

#include "skin/skin_geometry.h"

namespace zd30::skin {
namespace {

// Height over 1080, never below 1: 768 and 0 give 1, 2160 gives 2.
TEST(ScaleFactor, FollowsScreenHeightNeverBelowOne) {
    const struct {
        int height;
        float expected;
    } cases[] = {{1080, 1.0f}, {768, 1.0f}, {2160, 2.0f}, {1440, 1440 / 1080.0f}, {0, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(scale_factor(c.height), c.expected) << c.height;
}

TEST(ScaleElements, ScalesClickableElementsAndKeepsLabels) {
    ElementArray a(2);
    a[0].rect = {229, 200, 274, 247};
    a[1].rect = {229, 200, 274, 247};
    a[1].label = true;
    // At scale 2 the clickable element's edges double (229 to 458, 247 to 494); the label keeps
    // its stored rect.
    scale_elements(a, scale_factor(2160));
    EXPECT_EQ(a[0].rect.left, 458);
    EXPECT_EQ(a[0].rect.top, 400);
    EXPECT_EQ(a[0].rect.right, 548);
    EXPECT_EQ(a[0].rect.bottom, 494);
    EXPECT_EQ(a[1].rect.left, 229);
    EXPECT_EQ(a[1].rect.bottom, 247);
}

TEST(ScaleElements, TruncatesAtFractionalScale) {
    ElementArray a(1);
    a[0].rect = {229, 200, 274, 247};
    const float s = scale_factor(1440);  // 1.333...
    scale_elements(a, s);
    EXPECT_EQ(a[0].rect.left, 305);   // 305.33
    EXPECT_EQ(a[0].rect.right, 365);  // 365.33
    // Back to design pixels each quotient truncates on its own.
    const Box box = design_box(a[0], s);
    EXPECT_EQ(box.x, 228);     // 305 / 1.333 = 228.75
    EXPECT_EQ(box.width, 45);  // 60 / 1.333 = 45
    // The caption width comes from the separately truncated right (273) and left (228) edges.
    const Box text = caption_box(a[0], s);
    EXPECT_EQ(text.x, 228);
    EXPECT_EQ(text.width, 273 - 228);  // right edge 365 / 1.333 = 273.75
}

TEST(DesignBox, LabelKeepsItsStoredRect) {
    SkinElement label;
    label.label = true;
    label.rect = {40, 101, 130, 130};
    // Labels are stored unscaled, so the scale is ignored: width 130 - 40 = 90, height 130 - 101 =
    // 29.
    const Box box = design_box(label, 2.0f);
    EXPECT_EQ(box.x, 40);
    EXPECT_EQ(box.width, 90);
    EXPECT_EQ(box.height, 29);
}

TEST(WindowPlacement, CentresTheScaledFace) {
    const Box at1 = window_placement(1920, 1080, 1024, 680, 1.0f);
    EXPECT_EQ(at1.x, 448);
    EXPECT_EQ(at1.y, 200);
    EXPECT_EQ(at1.width, 1024);
    EXPECT_EQ(at1.height, 680);
    // The face becomes 2050 x 1362, so x = (3840 - 2050) / 2 = 895 and y = (2160 - 1362) / 2 =
    // 399.
    const Box at2 = window_placement(3840, 2160, 1025, 681, 2.0f);
    EXPECT_EQ(at2.width, 2050);
    EXPECT_EQ(at2.x, 895);
    EXPECT_EQ(at2.y, 399);
    const Box owned = centred_on(at1, 400, 200);
    EXPECT_EQ(owned.x, 448 + 312);
    EXPECT_EQ(owned.y, 200 + 240);
}

// Half-open: left and top edges count as inside, right and bottom do not.
TEST(Contains, RightAndBottomEdgesAreOutside) {
    const SkinRect r{10, 20, 30, 40};
    EXPECT_TRUE(contains(r, {10, 20}));
    EXPECT_TRUE(contains(r, {29, 39}));
    EXPECT_FALSE(contains(r, {30, 25}));
    EXPECT_FALSE(contains(r, {15, 40}));
    EXPECT_FALSE(contains(r, {9, 25}));
}

}  // namespace
}  // namespace zd30::skin
