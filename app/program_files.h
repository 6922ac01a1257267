#pragma once
// Where the program finds the files it ships beside itself: the share folder
// next to its bin folder (build tree and installation alike), the help
// documents and the application icon in it.

#include <QIcon>
#include <string>

namespace zd30::app {

// The share folder of the running program: "<folder of the program>/../share/",
// normalised, with a trailing slash; empty when the program's path is unknown.
std::string program_share_folder();

// The folder of the help documents inside `share_folder`.
std::string help_folder(const std::string& share_folder);

// The help document of interface language `language` ("zh-CN", "en-US") in
// `folder`: "<folder>93tk-<language>.html".
std::string help_document(const std::string& folder, const std::string& language);

// The application icon: every size of the hicolor theme found under
// `share_folder` (read when the icon is first drawn or asked for its sizes),
// else the desktop theme's "93tk" icon (null when neither has one).
QIcon application_icon(const std::string& share_folder);

}  // namespace zd30::app
