// zd30facegen: draws every face bitmap and packages them for lib93TKRES.
//
//   zd30facegen BLOB INDEX [PNG_DIR]
//
// writes the faces (res/face_format.h) one after another into BLOB, their
// ids, resolutions, offsets and sizes as C++ initialisers into INDEX, and,
// when PNG_DIR is given, each face as PNG_DIR/<name>.png for inspection.
// Exits non-zero with a message when a face cannot be drawn or written, or
// when an id the program loads is missing at a resolution.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

#include "res/face_format.h"
#include "res/generator/face_art.h"
#include "res/generator/face_catalog.h"
#include "skin/layouts/window_faces.h"

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "zd30facegen: %s\n", qPrintable(message));
    return 1;
}

// The face in the library's form; empty when it cannot be encoded.
QByteArray encode(const QImage& face) {
    const QImage pixels = face.convertToFormat(QImage::Format_RGB32);
    if (pixels.bytesPerLine() != pixels.width() * 4) return {};
    const std::vector<unsigned char> bytes =
        zd30::res::encode_face(reinterpret_cast<const std::uint32_t*>(pixels.constBits()),
                               pixels.width(), pixels.height());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

bool write_png(const QString& path, const QImage& face) {
    QImage plain = face;
    plain.setDevicePixelRatio(1);
    return plain.save(path, "PNG");
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) return false;
    return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        return fail("usage: zd30facegen BLOB INDEX [PNG_DIR]");
    }
    for (const QString& output : {args[1], args[2]}) {
        const QString folder = QFileInfo(output).absolutePath();
        if (!QFileInfo(folder).isDir()) return fail("output folder " + folder + " does not exist");
    }
    const QString png_dir = args.size() == 4 ? args[3] : QString();
    if (!png_dir.isEmpty() && !QDir().mkpath(png_dir)) return fail("cannot create " + png_dir);

    QByteArray blob;
    QByteArray index;
    std::set<std::pair<int, int>> made;
    for (const zd30::res::FaceJob& job : zd30::res::face_catalog()) {
        const QImage face = job.draw();
        if (face.isNull()) return fail("face " + job.name + " could not be drawn");
        const QByteArray bytes = encode(face);
        if (bytes.isEmpty()) return fail("face " + job.name + " could not be encoded");
        index += QByteArray("    {") + QByteArray::number(job.id) + ", " +
                 QByteArray::number(job.resolution) + ", " + QByteArray::number(blob.size()) +
                 "u, " + QByteArray::number(bytes.size()) + "u},  // " + job.name.toUtf8() + "\n";
        blob += bytes;
        made.insert({job.id, job.resolution});
        if (!png_dir.isEmpty() && !write_png(png_dir + "/" + job.name + ".png", face)) {
            return fail("cannot write " + png_dir + "/" + job.name + ".png");
        }
    }
    for (int id : zd30::skin::all_face_ids()) {
        for (int resolution : zd30::res::kResolutions) {
            if (!made.count({id, resolution})) {
                return fail(QString("no face drawn for bitmap id %1 at resolution %2")
                                .arg(id)
                                .arg(resolution));
            }
        }
    }
    if (!write_file(args[1], blob)) return fail("cannot write " + args[1]);
    if (!write_file(args[2], index)) return fail("cannot write " + args[2]);
    return 0;
}
