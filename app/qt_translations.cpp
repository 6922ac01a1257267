#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "model/language.h"

namespace zd30::app {
namespace {

// The translator is a child of the application, found again by this name,
// so it lives exactly as long as the application it is installed on.
constexpr const char* kTranslatorName = "zd30-qt-translations";
constexpr const char* kChineseCatalogue = "qtbase_zh_CN";

QTranslator* installed_translator() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application
               ? application->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)
               : nullptr;
}

}  // namespace

QString qt_translations_folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool use_qt_language(std::string_view language, const QString& folder) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    if (language != model::kLanguageChinese) {
        delete installed_translator();  // a deleted translator leaves the application
        return true;
    }
    if (installed_translator()) return true;
    auto translator = std::make_unique<QTranslator>(application);
    if (!translator->load(kChineseCatalogue, folder)) return false;
    translator->setObjectName(kTranslatorName);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

}  // namespace zd30::app
