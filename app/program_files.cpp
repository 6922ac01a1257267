/*
 * Finds the files shipped beside the executable: the share folder derived from executable_folder,
 * the help documents inside it, and an application icon built from the hicolor size folders found
 * there. The icon wraps its files in IconFilesEngine, which defers reading them until Qt first
 * draws or measures the icon.
 */
#include "app/program_files.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <optional>

#include "app/resource_library.h"

namespace zd30::app {
namespace {

constexpr const char* kIconName = "93tk";
constexpr const char* kHelpSubfolder = "93tk/help/";

// An icon made of image files, read the first time it is drawn or asked
// for its sizes: reading them at start-up would delay the first window.
class IconFilesEngine final : public QIconEngine {
public:
    explicit IconFilesEngine(QStringList files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // The icon is null only when no files were given, and application_icon never passes an empty
    // list.
    bool isNull() override { return files_.isEmpty(); }
    QString key() const override { return QStringLiteral("IconFilesEngine"); }
    // The copy gets only the file list, so it reads the files again on its own first use.
    QIconEngine* clone() const override { return new IconFilesEngine(files_); }

private:
    const QIcon& icon() {
        // The first call fills icon_, and later calls reuse it.
        if (!icon_) {
            icon_.emplace();
            for (const QString& file : files_) icon_->addFile(file);
        }
        return *icon_;
    }

    QStringList files_;
    std::optional<QIcon> icon_;
};

}  // namespace

std::string program_share_folder() {
    const std::string bin = executable_folder();
    if (bin.empty()) return {};
    // For example, a program folder /opt/p/bin/ gives /opt/p/bin/../share, which is cleaned to
    // /opt/p/share and then gets a trailing slash.
    return QDir::cleanPath(QString::fromStdString(bin + "../share")).toStdString() + "/";
}

std::string help_folder(const std::string& share_folder) { return share_folder + kHelpSubfolder; }

std::string help_document(const std::string& folder, const std::string& language) {
    // For example, the folder "help/" and "en-US" give "help/93tk-en-US.html".
    return folder + kIconName + "-" + language + ".html";
}

QIcon application_icon(const std::string& share_folder) {
    QStringList files;
    const QDir hicolor(QString::fromStdString(share_folder) + "icons/hicolor");
    // A size folder such as 48x48 counts only when it holds apps/93tk.png.
    for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = hicolor.filePath(size + "/apps/" + kIconName + ".png");
        if (QFileInfo::exists(file)) files.push_back(file);
    }
    // When no size folder has the file, the theme's icon of that name is used instead.
    return files.isEmpty() ? QIcon::fromTheme(kIconName) : QIcon(new IconFilesEngine(files));
}

}  // namespace zd30::app
