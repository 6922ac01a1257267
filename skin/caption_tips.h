#pragma once
// Where a skinned window draws a caption cut short ("…"), the pointer
// resting on it shows the whole caption as a tooltip. One CaptionTips
// installed on the application serves every skinned window.

#include <QObject>

namespace zd30::skin {

class CaptionTips : public QObject {
public:
    using QObject::QObject;

    // Installs a CaptionTips, owned by the application, on it (once).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zd30::skin
