#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace zd30::app {

// FcInit loads the configuration once for the process; later calls (Qt's)
// find it loaded. A configuration that fails to load is Qt's to report.
FontConfigurationLoader::FontConfigurationLoader() : thread_([] { FcInit(); }) {}

FontConfigurationLoader::~FontConfigurationLoader() { wait(); }

void FontConfigurationLoader::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace zd30::app
