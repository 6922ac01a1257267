#pragma once
// The system's font configuration (fontconfig's files and caches), loaded on
// a thread of its own while the application connects to the display. Qt
// loads it the first time a window measures or draws text; loaded before,
// it is ready then, and the first window is painted that much sooner.

#include <thread>

namespace zd30::app {

class FontConfigurationLoader {
public:
    // Starts loading.
    FontConfigurationLoader();
    // Waits for the loading to end.
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    // Waits for the loading to end; call it before the first text is
    // measured, so that Qt finds the configuration loaded instead of
    // loading it a second time beside the thread.
    void wait();

private:
    std::thread thread_;
};

}  // namespace zd30::app
