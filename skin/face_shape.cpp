#include "skin/face_shape.h"

#include <utility>
#include <vector>

#include "skin/skin_colour.h"

namespace zd30::skin {
namespace {

// A run of pixels [left, right) of one row.
using Run = std::pair<int, int>;

void runs_of_row(const QRgb* row, int width, QRgb key, std::vector<Run>& runs) {
    runs.clear();
    for (int x = 0; x < width;) {
        while (x < width && row[x] == key) ++x;
        const int left = x;
        while (x < width && row[x] != key) ++x;
        if (x > left) runs.emplace_back(left, x);
    }
}

}  // namespace

QRegion shape_of(const QImage& face, int32_t colour_key) {
    const QImage image = face.convertToFormat(QImage::Format_RGB32);
    const QRgb key = rgb_from_bgr(colour_key);
    // Rectangles sorted by y, then x, in bands of one height each: the form
    // QRegion keeps.
    QList<QRect> rects;
    std::vector<Run> band;
    std::vector<Run> row;
    int band_top = 0;
    const auto close_band = [&](int bottom) {
        for (const auto& [left, right] : band)
            rects.push_back(QRect(left, band_top, right - left, bottom - band_top));
    };
    for (int y = 0; y < image.height(); ++y) {
        runs_of_row(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), key, row);
        if (y > 0 && row == band) continue;
        close_band(y);
        band.swap(row);
        band_top = y;
    }
    close_band(image.height());
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace zd30::skin
