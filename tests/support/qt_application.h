#pragma once
// The one QApplication of a test binary that shows windows.

#include <QApplication>

namespace zd30::test_support {

// Created on first use and never destroyed: Qt's own statics must outlive it
// when the process exits.
QApplication& qt_application();

}  // namespace zd30::test_support
