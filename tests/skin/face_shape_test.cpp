/*
 * Checks that shape_of turns a face into the region of every pixel except those of the key colour.
 * For each test face it must cover exactly the same pixels as a region Qt builds from a colour
 * mask. It must also merge rows that are alike into one band rather than one rectangle per row.
 */
#include <gtest/gtest.h>

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>

#include "skin/face_shape.h"
#include "tests/support/qt_application.h"

namespace zd30::skin {
namespace {

// Red and blue are equal here, so either byte order gives the same colour.
constexpr int32_t kKey = 0xFF00FF;  // magenta, 0x00BBGGRR
const QColor kKeyColour(0xFF, 0x00, 0xFF);
const QColor kFill(0x30, 0x30, 0x30);

// A face of `size` filled with the key, with `draw` painting the rest.
template <typename Draw>
QImage face(QSize size, Draw draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kKeyColour);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// The region a mask of the key's pixels gives.
QRegion shape_by_mask(const QImage& image) {
    // Qt's own mask-to-region conversion is the reference the tests compare shape_of against.
    return QRegion(
        QBitmap::fromImage(image.createMaskFromColor(kKeyColour.rgb(), Qt::MaskInColor)));
}

TEST(FaceShape, IsEveryPixelButTheKeysLikeAMaskOfThem) {
    test_support::qt_application();  // bitmaps need the GUI
    const struct {
        const char* what;
        QImage image;
    } faces[] = {
        {"rounded outline", face({120, 80},
                                 [](QPainter& p) {
                                     QPainterPath path;
                                     path.addRoundedRect(2, 2, 116, 76, 9, 9);
                                     p.fillPath(path, kFill);
                                 })},
        {"hole and lone key pixels", face({60, 40},
                                          [](QPainter& p) {
                                              // A hole, a lone key pixel in the bottom-left
                                              // corner, and one on the top edge test the edges and
                                              // single-pixel runs.
                                              p.fillRect(0, 0, 60, 40, kFill);
                                              p.fillRect(20, 10, 7, 9, kKeyColour);
                                              p.fillRect(0, 39, 1, 1, kKeyColour);
                                              p.fillRect(33, 0, 1, 1, kKeyColour);
                                          })},
        {"a whole row of the key", face({30, 20},
                                        [](QPainter& p) {
                                            // A full key row at y = 7 splits the face into two
                                            // separate parts.
                                            p.fillRect(0, 0, 30, 20, kFill);
                                            p.fillRect(0, 7, 30, 1, kKeyColour);
                                        })},
        {"no key", face({16, 9}, [](QPainter& p) { p.fillRect(0, 0, 16, 9, kFill); })},
        {"only the key", face({16, 9}, [](QPainter&) {})},
    };
    for (const auto& f : faces) {
        const QRegion shape = shape_of(f.image, kKey);
        // The symmetric difference is empty only when both regions cover exactly the same pixels,
        // so a missing or extra pixel on either side fails.
        EXPECT_TRUE((shape ^ shape_by_mask(f.image)).isEmpty()) << f.what;
    }
}

TEST(FaceShape, RowsAlikeShareOneBand) {
    // A plain face with its two top corners cut: one band for each cut row
    // and one for all the rows below them.
    const QImage image = face({200, 100}, [](QPainter& p) {
        p.fillRect(0, 0, 200, 100, kFill);
        p.fillRect(0, 0, 3, 2, kKeyColour);
        p.fillRect(197, 0, 3, 2, kKeyColour);
    });
    const QRegion shape = shape_of(image, kKey);
    // Rows 0 and 1 are cut alike, so they form one band from x = 3 to 196. Rows 2 to 99 form the
    // other, giving two rectangles.
    EXPECT_EQ(shape.rectCount(), 2);
    // (2,1) is the last cut pixel on the left, (3,1) the first kept one, and (0,2) the first full
    // row.
    EXPECT_FALSE(shape.contains(QPoint(2, 1)));
    EXPECT_TRUE(shape.contains(QPoint(3, 1)));
    EXPECT_TRUE(shape.contains(QPoint(0, 2)));
}

}  // namespace
}  // namespace zd30::skin
