#include "app/program_files.h"

#include <QDir>
#include <QFileInfo>

#include "app/resource_library.h"

namespace zd30::app {
namespace {

constexpr const char* kIconName = "93tk";
constexpr const char* kHelpSubfolder = "93tk/help/";

}  // namespace

std::string program_share_folder() {
    const std::string bin = executable_folder();
    if (bin.empty()) return {};
    return QDir::cleanPath(QString::fromStdString(bin + "../share")).toStdString() + "/";
}

std::string help_folder(const std::string& share_folder) { return share_folder + kHelpSubfolder; }

std::string help_document(const std::string& folder, const std::string& language) {
    return folder + kIconName + "-" + language + ".html";
}

QIcon application_icon(const std::string& share_folder) {
    QIcon icon;
    const QDir hicolor(QString::fromStdString(share_folder) + "icons/hicolor");
    for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = hicolor.filePath(size + "/apps/" + kIconName + ".png");
        if (QFileInfo::exists(file)) icon.addFile(file);
    }
    return icon.isNull() ? QIcon::fromTheme(kIconName) : icon;
}

}  // namespace zd30::app
