/*
 * Flattens a drawn face into an opaque RGB32 bitmap: zero-alpha pixels take the window's colour
 * key, every other pixel is blended over the body-edge colour, and a blended pixel that lands
 * exactly on the key has its lowest blue bit flipped.
 */
#include "res/generator/colour_key.h"

#include "res/generator/face_palette.h"

namespace zd30::res {

QImage apply_colour_key(const QImage& drawn, int32_t colour_key) {
    const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
    const QColor key = from_colorref(colour_key);
    const QRgb key_rgb = qRgb(key.red(), key.green(), key.blue());
    const QColor backdrop = Palette::body_edge();
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a == 0) {
                row[x] = key_rgb;
                continue;
            }
            // Rounded integer blend of channel c over backdrop b: with a = 128, c = 255 and b =
            // 13, (32640 + 1651 + 127) / 255 gives 134.
            const auto mix = [a](int c, int b) { return (c * a + b * (255 - a) + 127) / 255; };
            QRgb c = qRgb(mix(qRed(in[x]), backdrop.red()), mix(qGreen(in[x]), backdrop.green()),
                          mix(qBlue(in[x]), backdrop.blue()));
            if (c == key_rgb) c = qRgb(qRed(c), qGreen(c), qBlue(c) ^ 1);
            row[x] = c;
        }
    }
    return out;
}

}  // namespace zd30::res
