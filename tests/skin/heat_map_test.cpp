// The heat map of the press counts: the colour scale, the place of a count
// on it, and the drawing that the main window and 93TKCTL share.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cmath>
#include <limits>

#include "skin/heat_map_painter.h"
#include "skin/heat_map_picture.h"
#include "skin/heat_scale.h"
#include "tests/support/qt_application.h"

namespace zd30::skin {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// An odd colour that no drawing is expected to produce, so any pixel still holding it was left
// untouched.
const QRgb kMarker = qRgb(1, 2, 3);

QRgb rgb_of(HeatColour c) { return qRgb(c.red, c.green, c.blue); }

// Each key number indexes the counters directly; every key not listed stays at zero.
model::PressCounters counts(std::initializer_list<std::pair<int, int>> pressed) {
    model::PressCounters counters{};
    for (const auto& [key, count] : pressed) counters[static_cast<std::size_t>(key)] = count;
    return counters;
}

// Pixels of `image` outside `box` that are not the marker it was filled with.
int pixels_outside(const QImage& image, const QRect& box) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Adds one for each pixel outside `box` that no longer holds the marker.
            n += !box.contains(x, y) && image.pixel(x, y) != kMarker;
        }
    }
    return n;
}

// The area's bounds are inclusive, matching QRect's bottom() and right().
int pixels_unlike(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) != colour;
    }
    return n;
}

QImage marked(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kMarker);
    return image;
}

TEST(HeatScale, RunsFromItsFirstToItsLastStopGrowingLighter) {
    EXPECT_EQ(heat_colour(0.0), kHeatStops.front());
    EXPECT_EQ(heat_colour(1.0), kHeatStops.back());
    // Levels below 0, and NaN, give the first stop; levels above 1, and infinity, give the last.
    for (const double below : {-1.0, -1e-12, kNan}) EXPECT_EQ(heat_colour(below), kHeatStops[0]);
    for (const double above : {1.0 + 1e-12, 7.0, kInfinity})
        EXPECT_EQ(heat_colour(above), kHeatStops.back());

    // Lighter all the way, so that the order reads without telling hues apart:
    // every step lighter than the one before, and never darker in between.
    const auto lightness_at = [](double level) { return lightness(heat_colour(level)); };
    // Each of the kHeatSteps evenly spaced levels must be more than 0.5 lighter than the one
    // before. Then 10000 finer samples must never get darker.
    for (int step = 1; step < kHeatSteps; ++step) {
        EXPECT_GT(lightness_at(step / (kHeatSteps - 1.0)),
                  lightness_at((step - 1) / (kHeatSteps - 1.0)) + 0.5)
            << "step " << step;
    }
    constexpr int kFine = 10000;
    for (int i = 1; i <= kFine; ++i) {
        ASSERT_GE(lightness_at(static_cast<double>(i) / kFine),
                  lightness_at(static_cast<double>(i - 1) / kFine))
            << "level " << i << "/" << kFine;
    }
    // The whole scale must span more than 60 units of lightness, and only its light end calls for
    // dark ink.
    EXPECT_GT(lightness(kHeatStops.back()) - lightness(kHeatStops.front()), 60.0);
    EXPECT_FALSE(wants_dark_ink(kHeatStops.front()));
    EXPECT_TRUE(wants_dark_ink(kHeatStops.back()));
}

// The expected values are the CIE L* lightness of sRGB colours on a 0–100 scale; mid grey 128
// gives about 53.59.
TEST(HeatScale, LightnessOfKnownColours) {
    EXPECT_NEAR(lightness({0, 0, 0}), 0.0, 1e-9);
    EXPECT_NEAR(lightness({255, 255, 255}), 100.0, 1e-6);
    EXPECT_NEAR(lightness({128, 128, 128}), 53.59, 0.01);
}

// The greatest count is 9. The cases follow level = sqrt(count / 9): 4 gives 2/3 and 1 gives 1/3.
// Negative counts clamp to 0 and counts above 9 clamp to 1. count_at inverts level for the counts
// from 0 to 9.
TEST(HeatRange, PlacesCountsFromZeroToTheGreatest) {
    const HeatRange range(counts({{5, 9}, {3, 4}, {7, 1}, {9, -5}}));
    EXPECT_EQ(range.most(), 9);
    EXPECT_FALSE(range.all_zero());
    const struct {
        int count;
        double level;
    } cases[] = {{9, 1.0}, {4, 2.0 / 3.0}, {1, 1.0 / 3.0}, {0, 0.0}, {-5, 0.0}, {20, 1.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(range.level(c.count), c.level, 1e-12) << c.count;
        if (c.count >= 0 && c.count <= 9) {
            EXPECT_EQ(range.count_at(c.level), c.count);
        }
    }
}

// A zero table with kNoKey in the highest-key slot and the unread table both give an all-zero
// range. Every count maps to level 0 and count_at(1.0) gives 0. Only the unread table is reported
// as holding no counts.
TEST(HeatRange, CountsThatNeverGrewGiveAnEvenScale) {
    model::PressCounters nothing{};
    nothing[model::kCounterHighestKey] = model::kNoKey;
    for (const model::PressCounters& counters : {nothing, model::unread_press_counters()}) {
        const HeatRange range(counters);
        EXPECT_EQ(holds_counts(counters), counters != model::unread_press_counters());
        EXPECT_TRUE(range.all_zero());
        EXPECT_EQ(range.most(), 0);
        for (const int count : {0, 1, 1000, INT_MAX, -1}) EXPECT_EQ(range.level(count), 0.0);
        EXPECT_EQ(range.count_at(1.0), 0);
    }
}

// Up to 99999 a count is printed whole. From 100000 it is shown in thousands, truncated, so
// 9999999 gives 9999k. From 10000000 it is shown in millions, so INT_MAX gives 2147M. Negative
// counts keep their sign.
TEST(HeatCountText, KeepsEveryCountWithinFiveCharacters) {
    const struct {
        int count;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},           {99999, L"99999"},   {100000, L"100k"},
        {123456, L"123k"},   {9999999, L"9999k"}, {10000000, L"10M"},
        {INT_MAX, L"2147M"}, {-5, L"-5"},         {INT_MIN, L"-2147M"},
    };
    for (const auto& c : cases) EXPECT_EQ(heat_count_text(c.count), c.text) << c.count;
}

class HeatDrawing : public ::testing::Test {
protected:
    // Painting text needs a QApplication.
    void SetUp() override { test_support::qt_application(); }
};

TEST_F(HeatDrawing, AKeyIsTintedWithItsCaptionAndCountInsideItsBox) {
    const HeatRange range(counts({{1, 100}}));
    const QRect box(10, 10, 44, 44);
    // The greatest count, zero while highlighted, and a quarter of the greatest.
    for (const auto& [count, highlighted] : {std::pair{100, false}, {0, true}, {25, false}}) {
        SCOPED_TRACE(count);
        QImage image = marked({64, 64});
        {
            QPainter painter(&image);
            draw_heat_key(painter, box, QStringLiteral("BackSpace"), count, range, highlighted);
        }
        const QRect tint = heat_key_tint_area(box);
        const QRgb colour = rgb_of(heat_colour(range.level(count)));
        // A sample three pixels inside the tint corner must be exactly the scale colour for the
        // count, whether or not the key is highlighted.
        EXPECT_EQ(image.pixel(tint.left() + 3, tint.top() + 3), colour);
        EXPECT_EQ(pixels_outside(image, box), 0);
        // Ink in the upper half (the caption) and in the lower (the count).
        const QRect text = tint.adjusted(3, 3, -3, -3);
        // Splits the text area into top and bottom halves; more than ten off-colour pixels in each
        // means both the caption and the count were drawn.
        const int half = text.height() / 2;
        EXPECT_GT(pixels_unlike(image, text.adjusted(0, 0, 0, -half), colour), 10);
        EXPECT_GT(pixels_unlike(image, text.adjusted(0, half, 0, 0), colour), 10);
    }
}

TEST_F(HeatDrawing, TheLegendStaysInItsBoxInBothLanguages) {
    const QRect box(5, 5, 420, 38);
    for (const char* language : {"zh-CN", "en-US"}) {
        // Empty counts, the largest int, and a single press test the legend's labels at both
        // extremes of their length.
        for (const model::PressCounters& counters :
             {counts({}), counts({{3, 2147483647}}), counts({{3, 1}})}) {
            SCOPED_TRACE(language);
            QImage image = marked({430, 48});
            {
                QPainter painter(&image);
                draw_heat_legend(painter, box, HeatRange(counters), language);
            }
            EXPECT_EQ(pixels_outside(image, box), 0);
            EXPECT_GT(pixels_unlike(image, box, kMarker), 0);
        }
    }
}

TEST_F(HeatDrawing, ThePictureShowsEveryKeyInItsTint) {
    const QSize size = heat_map_picture_size();
    // The picture is drawn at kHeatPicturePixelRatio, while key boxes are in design units, so
    // samples are scaled up before they are read.
    const QRect design(QPoint(0, 0), size / kHeatPicturePixelRatio);
    // Key numbers outside kFirstKey to kLastKey, such as 0 and kLastKey + 1, give an empty box.
    EXPECT_TRUE(heat_map_picture_key_box(0).isEmpty());
    EXPECT_TRUE(heat_map_picture_key_box(model::kLastKey + 1).isEmpty());

    const struct {
        const char* name;
        model::PressCounters counters;
        int top_key;  // the key in the scale's top colour; 0: none
    } cases[] = {
        {"counted", counts({{62, 3000}, {19, 1500}, {1, 40}}), 62},
        {"never counted", counts({}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = heat_map_picture(c.counters, "93TK(S)", "2024-05-01", "en-US");
        ASSERT_EQ(picture.size(), size);
        const HeatRange range(c.counters);
        for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
            const QRect box = heat_map_picture_key_box(key);
            ASSERT_TRUE(design.contains(box)) << "key " << key;
            const QRect tint = heat_key_tint_area(box);
            // One pixel in from the tint's left edge at its vertical centre, where no caption or
            // count ink is expected.
            const QPoint sample(tint.left() + 1, tint.center().y());
            // The key with the greatest count must show the last stop. With nothing counted,
            // top_key 0 matches no key, so every key takes the colour for level 0.
            const QRgb expected = key == c.top_key
                                      ? rgb_of(kHeatStops.back())
                                      : rgb_of(heat_colour(range.level(c.counters[key])));
            EXPECT_EQ(picture.pixel(sample * kHeatPicturePixelRatio), expected) << "key " << key;
        }
    }
}

}  // namespace
}  // namespace zd30::skin
