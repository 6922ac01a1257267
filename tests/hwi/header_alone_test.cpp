// The library's public header stands on its own and brings in no Qt.
#include "hwi/CZD30HWI.h"

#ifdef QT_VERSION
#error "CZD30HWI.h must not pull in Qt"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

namespace {

// These are compile-time checks: CZD30HWI can be neither copied nor copy-assigned, and three
// functions must keep exactly these signatures.
TEST(PublicHeader, DeclaresANonCopyableDeviceObjectAndTheCaptureFunctions) {
    static_assert(!std::is_copy_assignable_v<CZD30HWI>, "copies would free the device twice");
    static_assert(!std::is_copy_constructible_v<CZD30HWI>);
    static_assert(
        std::is_same_v<decltype(&CZD30HWI::getHardwareVersion), wchar_t* (CZD30HWI::*)()>);
    static_assert(std::is_same_v<decltype(&CZD30HWI::WriteFirmwareToKeyboard),
                                 bool (CZD30HWI::*)(char*, int, HWND)>);
    static_assert(std::is_same_v<decltype(&KeyBoardProc), LRESULT (*)(int, WPARAM, LPARAM)>);
}

TEST(PublicHeader, CaptureWithoutADisplayDoesNotClaimToRun) {
    // With DISPLAY unset, InstallHook must return false. UninstallHook is then called after the
    // failed install. This unsetenv lasts for the rest of the process.
    unsetenv("DISPLAY");
    EXPECT_FALSE(InstallHook(nullptr));
    UninstallHook();
}

}  // namespace
