/*
 * Turns tooltip events over skinned windows into the whole text of the caption drawn cut short
 * under the pointer.
 */
#include "skin/caption_tips.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "skin/skinned_dialog.h"

namespace zd30::skin {
namespace {

constexpr const char* kInstalledName = "zd30-caption-tips";

}  // namespace

void CaptionTips::install() {
    QCoreApplication* application = QCoreApplication::instance();
    // The object name lets a later call find the filter already installed and return, so one
    // filter serves the application.
    if (!application || application->findChild<CaptionTips*>(kInstalledName)) return;
    auto* tips = new CaptionTips(application);
    tips->setObjectName(kInstalledName);
    application->installEventFilter(tips);
}

bool CaptionTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    auto* window = qobject_cast<SkinnedDialog*>(watched);
    if (!window) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<CutCaption> cut =
        window->cut_caption_at({help->pos().x(), help->pos().y()});
    // Elsewhere the window's own tooltips (if any) answer.
    if (!cut) return false;
    // Passing the caption's box keeps the tip up only while the pointer stays inside that caption.
    QToolTip::showText(help->globalPos(), cut->whole, window, cut->box);
    // Returning true consumes the event, so the window's own tooltip handling does not see it.
    return true;
}

}  // namespace zd30::skin
