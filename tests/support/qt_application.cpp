/*
 * Hands out one process-wide QApplication, built on first call from static arguments that stay
 * valid as Qt requires.
 */
#include "tests/support/qt_application.h"

namespace zd30::test_support {

QApplication& qt_application() {
    static int argc = 1;
    static char name[] = "zd30_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

}  // namespace zd30::test_support
