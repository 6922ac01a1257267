#pragma once
// Qt's own texts (the buttons of message boxes, the file and colour
// dialogs, the menus of text boxes) in the interface language: Qt's Chinese
// translations are installed on the application for "zh-CN" and removed for
// any other language. Start-up and the language switch call
// use_qt_language, so Qt's dialogs speak the language of the windows.

#include <QString>
#include <string_view>

namespace zd30::app {

// Where Qt's translation files are (QLibraryInfo's translations path).
QString qt_translations_folder();

// Makes Qt's texts follow `language`: for "zh-CN" installs qtbase_zh_CN.qm
// from `folder` (once; it stays until the language changes), for any other
// language removes it. Returns false when the Chinese translations are
// asked for but cannot be loaded (not installed): Qt's texts stay English,
// which is not an error.
bool use_qt_language(std::string_view language, const QString& folder = qt_translations_folder());

}  // namespace zd30::app
