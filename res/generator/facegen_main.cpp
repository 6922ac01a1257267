// zd30facegen: draws every face bitmap and packages them for lib93TKRES.
//
//   zd30facegen BLOB INDEX [PNG_DIR]
//
// writes the PNGs one after another into BLOB, their ids, offsets and sizes
// as C++ initialisers into INDEX, and, when PNG_DIR is given, each face as
// PNG_DIR/<name>.png for inspection. Exits non-zero with a message when a
// face cannot be drawn or written, or when an id the program loads is missing.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <set>

#include "res/generator/face_catalog.h"
#include "skin/layouts/window_faces.h"

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "zd30facegen: %s\n", qPrintable(message));
    return 1;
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
    std::set<int> made;
    for (const zd30::res::FaceJob& job : zd30::res::face_catalog()) {
        const QImage face = job.draw();
        if (face.isNull()) return fail("face " + job.name + " could not be drawn");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!face.save(&buffer, "PNG")) return fail("face " + job.name + " could not be encoded");
        index += QByteArray("    {") + QByteArray::number(job.id) + ", " +
                 QByteArray::number(blob.size()) + "u, " + QByteArray::number(png.size()) +
                 "u},  // " + job.name.toUtf8() + "\n";
        blob += png;
        made.insert(job.id);
        if (!png_dir.isEmpty() && !write_file(png_dir + "/" + job.name + ".png", png)) {
            return fail("cannot write " + png_dir + "/" + job.name + ".png");
        }
    }
    for (int id : zd30::skin::all_face_ids()) {
        if (!made.count(id)) return fail("no face drawn for bitmap id " + QString::number(id));
    }
    if (!write_file(args[1], blob)) return fail("cannot write " + args[1]);
    if (!write_file(args[2], index)) return fail("cannot write " + args[2]);
    return 0;
}
