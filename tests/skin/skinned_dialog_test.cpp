#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "skin/element_array.h"
#include "skin/scripted_window_services.h"
#include "skin/skinned_dialog.h"
#include "tests/support/qt_application.h"

namespace zd30::skin {
namespace {

constexpr int32_t kKey = 0xFF0000;  // pure blue
const QColor kNormal(0x40, 0x40, 0x40);
const QColor kHover(0x00, 0xC0, 0x00);
const QColor kChecked(0xC0, 0x00, 0x00);

QImage face(const QColor& fill) {
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(fill);
    QPainter(&image).fillRect(0, 0, 5, 60, QColor(0, 0, 255));  // outside the outline
    return image;
}

// A window with two overlapping buttons (10, 11), a free label (65), a
// label (66) lying over button 12, and one empty slot.
class TestWindow : public SkinnedDialog {
public:
    explicit TestWindow(const SkinContext& c)
        : SkinnedDialog(c, {face(kNormal), face(kHover), face(kChecked)}, kKey, 6) {
        ElementArray& e = elements();
        e[0].id = 10;
        e[0].rect = {10, 10, 30, 30};
        e[1].id = 11;
        e[1].rect = {20, 20, 40, 40};
        e[2].id = 65;
        e[2].label = true;
        e[2].rect = {45, 5, 98, 25};
        e[2].captions = {{"zh-CN", L"中文"}, {"en-US", L"English"}};
        e[2].text_colour = 0xFFFFFF;
        e[2].checked_text_colour = 0x00FF00;
        e[3].id = 66;
        e[3].label = true;
        e[3].rect = {50, 35, 90, 55};
        e[4].id = 12;
        e[4].rect = {50, 35, 90, 55};
        finish_initialisation();
    }
    std::vector<int> commands;

protected:
    void on_command(int id) override { commands.push_back(id); }
};

class SkinnedDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::qt_application(); }
    std::string language = "zh-CN";
    float scale = 1.0f;
    FontTable fonts;
    ScriptedWindowServices services;
    SkinContext context{language, scale, fonts, services};
};

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Moves the pointer over the window to client point `p`.
void move_to(QWidget& w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

TEST_F(SkinnedDialogTest, SizesAndShapesFromTheFaceAtEveryScale) {
    for (const float s : {1.0f, 2.0f}) {
        scale = s;
        TestWindow w(context);
        EXPECT_EQ(w.size(), QSize(static_cast<int>(100 * s), static_cast<int>(60 * s)));
        EXPECT_EQ(w.elements()[0].rect.right, static_cast<int>(30 * s));
        EXPECT_EQ(w.elements()[2].rect.right, 98);  // labels stay in design pixels
        EXPECT_FALSE(w.mask().contains(QPoint(static_cast<int>(4 * s), 30)));
        EXPECT_TRUE(w.mask().contains(QPoint(static_cast<int>(5 * s), 30)));
    }
}

// Faces of resolution 2 (200 x 120 for a 100 x 60 design) holding a red
// line one pixel wide at x = 101: half a design pixel, which no face of
// resolution 1 can hold.
SkinFaces faces_with_a_fine_line() {
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(kNormal);
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 120, QColor(0, 0, 255));  // outside the outline
    painter.fillRect(101, 0, 1, 120, kChecked);
    painter.end();
    return {image, image, image, 2};
}

class FineLineWindow : public SkinnedDialog {
public:
    explicit FineLineWindow(const SkinContext& c)
        : SkinnedDialog(c, faces_with_a_fine_line(), kKey, 1) {
        finish_initialisation();
    }
};

// The line's red above the grey, summed along a row from `from` (inside the
// outline), in widths of the full line colour: the width the line has on
// the window.
double line_width_on(const QImage& image, int from, int y) {
    double width = 0;
    for (int x = from; x < image.width(); ++x) {
        width += (image.pixelColor(x, y).red() - kNormal.red()) /
                 static_cast<double>(kChecked.red() - kNormal.red());
    }
    return width;
}

TEST_F(SkinnedDialogTest, AboveScaleOneTheWindowIsDrawnFromTheFacesOfResolutionTwo) {
    // At scale 2 the face is shown pixel for pixel: the line is one window
    // pixel at 101, where a design-size face enlarged has no edge.
    scale = 2.0f;
    FineLineWindow sharp(context);
    const QImage at_two = sharp.rendered_image();
    EXPECT_EQ(at(at_two, 100, 60), kNormal);
    EXPECT_EQ(at(at_two, 101, 60), kChecked);
    EXPECT_EQ(at(at_two, 102, 60), kNormal);
    EXPECT_FALSE(sharp.mask().contains(QPoint(9, 60)));
    EXPECT_TRUE(sharp.mask().contains(QPoint(10, 60)));
    // Between 1 and 2 the face is scaled down: the line keeps its width of
    // half a design pixel (a design-size face enlarged would show at least
    // a whole one), and the shape follows the face.
    for (const float s : {1440 / 1080.0f, 1.5f}) {
        scale = s;
        FineLineWindow w(context);
        EXPECT_EQ(w.size(), QSize(static_cast<int>(100 * s), static_cast<int>(60 * s)));
        const int inside = static_cast<int>(10 * s);
        EXPECT_NEAR(line_width_on(w.rendered_image(), inside, w.height() / 2), s / 2, s / 8) << s;
        EXPECT_FALSE(w.mask().contains(QPoint(static_cast<int>(5 * s) - 1, 30))) << s;
        EXPECT_TRUE(w.mask().contains(QPoint(static_cast<int>(5 * s) + 1, 30))) << s;
    }
}

TEST_F(SkinnedDialogTest, NewFacesRepaintAndReshapeTheWindow) {
    TestWindow w(context);
    QImage other = face(kHover);
    QPainter(&other).fillRect(0, 0, 20, 60, QColor(0, 0, 255));  // a wider outside
    w.set_faces({other, face(kNormal), face(kChecked)});
    EXPECT_EQ(at(w.rendered_image(), 45, 30), kHover);
    EXPECT_FALSE(w.mask().contains(QPoint(15, 30)));
    EXPECT_TRUE(w.mask().contains(QPoint(20, 30)));
}

TEST_F(SkinnedDialogTest, AHoverFaceFromASourceIsDecodedAtTheFirstHoverOnly) {
    TestWindow w(context);
    w.set_faces({face(kNormal), QImage(), face(kChecked)});
    int loads = 0;
    w.set_hover_face_source([&loads] {
        ++loads;
        return face(kHover);
    });
    w.show();
    move_to(w, {60, 20});  // over the label only: no hover look
    EXPECT_EQ(loads, 0);
    move_to(w, {15, 15});
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(at(w.rendered_image(), 15, 15), kHover);
    move_to(w, {60, 20});
    move_to(w, {35, 35});
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(at(w.rendered_image(), 35, 35), kHover);
}

TEST_F(SkinnedDialogTest, ACheckedFaceFromASourceIsTakenAtTheFirstPaint) {
    scale = 2.0f;
    TestWindow w(context);
    w.set_faces({face(kNormal), face(kHover), QImage()});
    int loads = 0;
    w.set_checked_face_source([&loads] {
        ++loads;
        return face(kChecked);
    });
    set_checked(w.elements(), 10, true);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(at(w.rendered_image(), 24, 24), kChecked) << "fitted to the window";
    EXPECT_EQ(at(w.rendered_image(), 150, 100), kNormal);
    EXPECT_EQ(loads, 1);
}

// A window that leaves out button 11, as a window with pages leaves out
// the elements of the other pages.
class FilteringWindow : public TestWindow {
public:
    using TestWindow::TestWindow;

protected:
    bool accepts_element(const SkinElement& e, int) const override { return e.id != 11; }
};

TEST_F(SkinnedDialogTest, ElementsTheFilterRefusesAreNeitherDrawnNorClicked) {
    FilteringWindow w(context);
    w.elements()[1].checked = true;  // button 11
    EXPECT_EQ(at(w.rendered_image(), 35, 35), kNormal);
    EXPECT_EQ(w.command_at({35, 35}), kNoCommand);
    w.elements()[0].checked = true;  // button 10 beside it is drawn
    EXPECT_EQ(at(w.rendered_image(), 15, 15), kChecked);
}

TEST_F(SkinnedDialogTest, HoverAndCheckedFacesArePainted) {
    scale = 2.0f;
    TestWindow w(context);
    move_to(w, QPoint(30, 30));  // design (15, 15): button 10 only
    QImage image = w.rendered_image();
    EXPECT_EQ(at(image, 24, 24), kHover);
    EXPECT_EQ(at(image, 70, 70), kNormal);  // button 11 not under the pointer
    EXPECT_EQ(at(image, 150, 100), kNormal);

    move_to(w, QPoint(50, 50));  // design (25, 25): both overlap
    image = w.rendered_image();
    EXPECT_EQ(at(image, 24, 24), kHover);
    EXPECT_EQ(at(image, 70, 70), kHover);

    set_checked(w.elements(), 12, true);
    set_checked(w.elements(), 10, true);
    image = w.rendered_image();
    EXPECT_EQ(at(image, 24, 24), kChecked);  // checked wins over hover
    EXPECT_EQ(at(image, 102, 106), kChecked);
}

TEST_F(SkinnedDialogTest, LeavingTheWindowClearsHover) {
    TestWindow w(context);
    move_to(w, QPoint(15, 15));
    ASSERT_TRUE(w.elements()[0].hover);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
    EXPECT_FALSE(w.elements()[0].hover);
    EXPECT_EQ(at(w.rendered_image(), 12, 12), kNormal);
}

// Pixels of the free label's box that differ from the normal face.
int text_pixels(const QImage& canvas, const QColor& tint = {}) {
    int count = 0;
    for (int y = 5; y < 25; ++y) {
        for (int x = 45; x < 98; ++x) {
            const QColor c = canvas.pixelColor(x, y);
            if (c == kNormal) continue;
            if (!tint.isValid() || (c.green() > c.red() + 40 && c.green() > c.blue() + 40)) ++count;
        }
    }
    return count;
}

TEST_F(SkinnedDialogTest, CaptionsFollowTheLanguageAtTheNextPaint) {
    TestWindow w(context);
    const QImage chinese = w.composed_canvas();
    language = "en-US";
    const QImage english = w.composed_canvas();
    language = "fr-FR";  // no caption for it: drawn as no text
    const QImage none = w.composed_canvas();

    EXPECT_GT(text_pixels(chinese), 20);
    EXPECT_GT(text_pixels(english), 20);
    EXPECT_NE(chinese.copy(45, 5, 53, 20), english.copy(45, 5, 53, 20));
    EXPECT_EQ(text_pixels(none), 0);

    language = "en-US";
    EXPECT_EQ(text_pixels(english, Qt::green), 0);
    set_checked(w.elements(), 65, true);  // checked text colour
    EXPECT_GT(text_pixels(w.composed_canvas(), Qt::green), 20);
}

TEST_F(SkinnedDialogTest, ClicksDispatchOnReleaseToTheFirstClickableElement) {
    scale = 2.0f;
    TestWindow w(context);
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));   // overlap of 10 and 11
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(120, 80));  // label 66 over button 12
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(110, 20));  // label 65 alone
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(60, 50));   // right edge of 10, in 11
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(30, 30));  // not the left button
    EXPECT_EQ(w.commands, (std::vector<int>{10, 12, 11}));
    EXPECT_EQ(w.hit_test_at({199, 30}), kHitRight);
    EXPECT_EQ(w.hit_test_at({100, 119}), kHitBottom);
    EXPECT_EQ(w.hit_test_at({110, 20}), kHitCaption);
}

TEST_F(SkinnedDialogTest, PartialRepaintMatchesAFullRepaint) {
    for (const float s : {1.0f, 2.0f, 1440 / 1080.0f}) {
        scale = s;
        TestWindow w(context);
        QImage image = w.rendered_image();
        move_to(w, QPoint(static_cast<int>(15 * s), static_cast<int>(15 * s)));
        {
            QPainter painter(&image);
            w.render_area(painter, w.repaint_rect(w.elements()[0].rect));
        }
        EXPECT_EQ(image, w.rendered_image()) << s;
    }
}

TEST_F(SkinnedDialogTest, ModalRunReturnsOkOrCancel) {
    TestWindow w(context);
    QTimer::singleShot(0, &w, [&w] { w.accept(); });
    EXPECT_EQ(w.exec(), kDialogOk);
    QTimer::singleShot(0, &w, [&w] { w.reject(); });
    EXPECT_EQ(w.exec(), kDialogCancel);
}

}  // namespace
}  // namespace zd30::skin
