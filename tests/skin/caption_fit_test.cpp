// Fitting captions into their boxes (step the font down to the floor, then
// cut short with "…"), and the whole caption as the tooltip of one drawn cut
// short.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "skin/caption_fit.h"
#include "skin/caption_tips.h"
#include "skin/scripted_window_services.h"
#include "skin/skinned_dialog.h"
#include "tests/support/qt_application.h"

namespace zd30::skin {
namespace {

// U+2026, the single-character horizontal ellipsis that cut captions end with.
const QChar kEllipsis(0x2026);
constexpr int kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignTop;

class CaptionFitTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }

    // How wide (its widest line) and high `text` is at font `size`.
    QSizeF extent(const QString& text, int size) const {
        // The width is the advance of the widest line. The height comes from boundingRect over a
        // 1000 by 1000 area, so every line of a multi-line text counts.
        const QFontMetricsF metrics(fonts.font(size));
        qreal width = 0;
        for (const QString& line : text.split('\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        return {width, metrics.boundingRect(QRectF(0, 0, 1000, 1000), kLeft, text).height()};
    }
    // A box just wide enough for `text` at font `size` (and so too narrow
    // at `size` + 1).
    QRect box_for(const QString& text, int size, int height = 20) const {
        // Rounding up keeps the box from being narrower than the text at `size`. The tests rely on
        // size + 1 no longer fitting.
        return QRect(0, 0, static_cast<int>(std::ceil(extent(text, size).width())), height);
    }

    FontTable fonts;
};

// A caption with room to spare is returned untouched: the same text, size and box, and not marked
// as cut.
TEST_F(CaptionFitTest, ACaptionThatFitsKeepsItsFontAndPlace) {
    const QRect box(10, 20, 200, 18);
    const FittedCaption fitted = fit_caption("Save", 13, fonts, box, kLeft);
    EXPECT_EQ(fitted.text, "Save");
    EXPECT_EQ(fitted.font_size, 13);
    EXPECT_FALSE(fitted.cut);
    EXPECT_EQ(fitted.box, box);
}

// Each box is made exactly wide enough for the caption at 12, 11 or the floor, and fitting from 13
// must stop at that size. The smaller font is moved down so its baseline matches the one at 13:
// the top plus the drawn ascent stays within half a pixel, and the bottom is unchanged.
TEST_F(CaptionFitTest, ATooWideCaptionStepsDownToTheLargestFontThatFits) {
    const QString caption = "Multimedia";
    for (const int fitting : {12, 11, kCaptionFontFloor}) {
        const QRect box = box_for(caption, fitting).translated(50, 40);
        const FittedCaption fitted = fit_caption(caption, 13, fonts, box, kLeft);
        EXPECT_EQ(fitted.text, caption);
        EXPECT_FALSE(fitted.cut);
        EXPECT_EQ(fitted.font_size, fitting) << box.width();
        // Its baseline stays in line with the captions at the element's font.
        const QFontMetricsF own(fonts.font(13));
        const QFontMetricsF drawn(fonts.font(fitting));
        EXPECT_NEAR(fitted.box.top() + drawn.ascent(), box.top() + own.ascent(), 0.5);
        EXPECT_EQ(fitted.box.bottom(), box.bottom());
    }
}

// A centred caption loses kCentredCaptionInset on each side. A box just wide enough at 13
// therefore forces a smaller font, and widening it by twice the inset gives 13 back.
TEST_F(CaptionFitTest, ACentredCaptionKeepsClearOfTheEdgesOfItsBox) {
    const QString caption = "Multimedia";
    const QRect exact = box_for(caption, 13, 24);
    const FittedCaption fitted = fit_caption(caption, 13, fonts, exact, kCentred);
    EXPECT_LT(fitted.font_size, 13);
    EXPECT_EQ(fitted.box.left(), exact.left() + kCentredCaptionInset);
    EXPECT_EQ(fitted.box.right(), exact.right() - kCentredCaptionInset);
    const QRect roomy = exact.adjusted(0, 0, 2 * kCentredCaptionInset, 0);
    EXPECT_EQ(fit_caption(caption, 13, fonts, roomy, kCentred).font_size, 13);
}

// A 90-pixel box is too narrow for this caption even at the floor. A caption whose own size, 8, is
// already below the floor is drawn at 8, hence the min. The result is a prefix of the caption plus
// the ellipsis, longer than two characters and within the width. Adding one more character of the
// caption would overflow, so the cut keeps as much as fits.
TEST_F(CaptionFitTest, BelowTheFloorItIsCutShortWithAnEllipsis) {
    const QString caption = "Used for miscellaneous characters";
    for (const int own : {13, 8}) {
        const QRect box(0, 0, 90, 20);
        const FittedCaption fitted = fit_caption(caption, own, fonts, box, kLeft);
        const int drawn_at = std::min(own, kCaptionFontFloor);
        EXPECT_TRUE(fitted.cut);
        EXPECT_EQ(fitted.font_size, drawn_at);
        ASSERT_TRUE(fitted.text.endsWith(kEllipsis)) << fitted.text.toStdString();
        EXPECT_TRUE(caption.startsWith(fitted.text.chopped(1)));
        EXPECT_GT(fitted.text.size(), 2);
        EXPECT_LE(extent(fitted.text, drawn_at).width(), box.width());
        // Not a character more would have fitted.
        const QString longer = caption.left(fitted.text.size()) + kEllipsis;
        EXPECT_GT(extent(longer, drawn_at).width(), box.width());
    }
}

// The box is only two lines high at the floor, so the third line is dropped and the ellipsis goes
// on the end of the second line.
TEST_F(CaptionFitTest, LinesWithoutRoomAreLeftOutAndTheLastKeptEndsInAnEllipsis) {
    const QString caption = "Tip: first line\nsecond line\nthird line";
    const QSizeF two_lines = extent("first\nsecond", kCaptionFontFloor);
    const QRect box(0, 0, 300, static_cast<int>(std::ceil(two_lines.height())));
    const FittedCaption fitted =
        fit_caption(caption, 13, fonts, box, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_TRUE(fitted.cut);
    EXPECT_EQ(fitted.text, QString("Tip: first line\nsecond line") + kEllipsis)
        << fitted.text.toStdString();
    EXPECT_LE(extent(fitted.text, fitted.font_size).height(), box.height());
    // Several lines stepped down keep the box they are placed in.
    EXPECT_EQ(fitted.box, box);
}

// The box is one pixel taller than three lines at size 11. Fitting from 13 must settle on 11, with
// nothing cut.
TEST_F(CaptionFitTest, SeveralLinesStepDownUntilAllOfThemFitTheHeight) {
    const QString caption = "one\ntwo\nthree";
    const QRect box(0, 0, 300, static_cast<int>(extent(caption, 11).height()) + 1);
    const FittedCaption fitted = fit_caption(caption, 13, fonts, box, kLeft);
    EXPECT_FALSE(fitted.cut);
    EXPECT_EQ(fitted.text, caption);
    EXPECT_EQ(fitted.font_size, 11);
}

// An empty caption is returned as it is, at its own size, even in a zero-sized box.
TEST_F(CaptionFitTest, AnEmptyCaptionIsNothingToFit) {
    const FittedCaption fitted = fit_caption("", 13, fonts, QRect(0, 0, 0, 0), kCentred);
    EXPECT_TRUE(fitted.text.isEmpty());
    EXPECT_FALSE(fitted.cut);
    EXPECT_EQ(fitted.font_size, 13);
}

// ---- tooltips ----

constexpr int32_t kKey = 0xFF0000;
const QString kLong = "A caption far too long for its little box";

QImage grey_face() {
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x30, 0x30));
    return image;
}

// Three labels: one cut short, one whole, one cut short on a page that is
// not shown; and a button below the whole one.
class CaptionWindow : public SkinnedDialog {
public:
    // e[0] is a button with the same rectangle as label 66. Label 65 puts the long English caption
    // in a 60-pixel box, so it is cut. Label 167 has the same caption but is refused by
    // accepts_element. Every label also has a short zh-CN caption.
    explicit CaptionWindow(const SkinContext& c)
        : SkinnedDialog(c, {grey_face(), grey_face(), grey_face()}, kKey, 4) {
        ElementArray& e = elements();
        const auto label = [](int32_t id, SkinRect rect, const QString& english) {
            SkinElement element;
            element.id = id;
            element.label = true;
            element.rect = rect;
            element.captions = {{"en-US", english.toStdWString()}, {"zh-CN", L"短"}};
            return element;
        };
        e[0].id = 10;
        e[0].rect = {100, 0, 160, 20};
        e[1] = label(65, {0, 0, 60, 20}, kLong);
        e[2] = label(66, {100, 0, 160, 20}, "Short");
        e[3] = label(167, {0, 30, 60, 50}, kLong);  // not shown
        // Called only once all elements are set, so the window is built from this final table.
        finish_initialisation();
    }

protected:
    // Refusing id 167 makes it behave as an element of a page that is not shown.
    bool accepts_element(const SkinElement& e, int) const override { return e.id != 167; }
};

class CaptionTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::qt_application();
        CaptionTips::install();
    }
    // Hides any tooltip so none carries over into the next test.
    void TearDown() override { QToolTip::hideText(); }

    // The tooltip the pointer resting at window point `p` shows.
    QString tip_at(QWidget& w, QPoint p) {
        // Hides the current tip and waits until it is gone, so a tip seen afterwards can only come
        // from this help event.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        // A synthesised tooltip event at `p`, with its global position mapped from the window, as
        // when the pointer rests there.
        QHelpEvent help(QEvent::ToolTip, p, w.mapToGlobal(p));
        QApplication::sendEvent(&w, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    std::string language = "en-US";
    float scale = 1.0f;
    FontTable fonts;
    ScriptedWindowServices services;
    SkinContext context{language, scale, fonts, services};
};

TEST_F(CaptionTipsTest, TheWholeCaptionIsTheTooltipOfOneDrawnCutShort) {
    // Element rectangles are in design units, so at scale 2 every probe point is doubled through
    // `at`.
    for (const float s : {1.0f, 2.0f}) {
        scale = s;
        CaptionWindow w(context);
        w.show();
        const auto at = [s](int x, int y) {
            return QPoint(static_cast<int>(x * s), static_cast<int>(y * s));
        };
        EXPECT_EQ(tip_at(w, at(30, 10)), kLong) << s;
        const std::optional<CutCaption> cut = w.cut_caption_at({at(30, 10).x(), at(30, 10).y()});
        ASSERT_TRUE(cut);
        // A QRect built from two points includes both corners, so the far corner is one pixel in.
        // At scale 2 the box is (0,0)–(119,39).
        EXPECT_EQ(cut->box, QRect(at(0, 0), at(60, 20) - QPoint(1, 1)));
        EXPECT_EQ(tip_at(w, at(130, 10)), "") << "a whole caption (over a button)";
        EXPECT_EQ(tip_at(w, at(30, 40)), "") << "a caption of a page not shown";
        EXPECT_EQ(tip_at(w, at(180, 40)), "") << "no caption";
        // The same caption in the other language fits.
        language = "zh-CN";
        EXPECT_EQ(tip_at(w, at(30, 10)), "");
        language = "en-US";
    }
}

}  // namespace
}  // namespace zd30::skin
