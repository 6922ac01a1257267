// lib93TKHWI.so exports its public surface and nothing internal.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// RTLD_NOW binds every symbol at load time. Each mangled name must be found exactly when it is
// marked exported: the CZD30HWI members and the free capture functions are, while the zd30
// helpers, CZD30::prepare and the encoding library's function are not.
TEST(LibraryExports, PublicSurfaceVisibleInternalsHidden) {
    void* library = dlopen(HWI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const struct {
        const char* symbol;
        bool exported;
    } cases[] = {
        {"_ZN8CZD30HWI16DetectDeviceTypeEv", true},
        {"_ZN8CZD30HWI11__createDevEv", true},
        {"_ZN8CZD30HWI19ReadKeyboardVersionEPw", true},
        {"_Z11InstallHookP6HWND__", true},
        {"_Z13UninstallHookv", true},
        {"_Z18InstallWaylandHookP6HWND__P10wl_displayP10wl_surface", true},
        {"_Z28WaylandOffersShortcutInhibitP10wl_display", true},
        {"_ZN4zd3032wayland_offers_shortcut_inhibitEP10wl_display", false},
        {"_Z12KeyBoardProciml", true},
        {"_ZN4zd3021keyboard_type_of_pathERKNSt7__cxx1112basic_stringIwSt11char_traitsIwESaIwEEE",
         false},
        {"_ZN5CZD307prepareEv", false},
        {"_ZN4zd308encoding16decode_ansi_textEPKhmPwm", false},  // the linked encoding library
    };
    // dlsym returns null for a name the library does not export.
    for (const auto& c : cases)
        EXPECT_EQ(dlsym(library, c.symbol) != nullptr, c.exported) << c.symbol;
    dlclose(library);
}

}  // namespace
