#include "app/tray_icon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace zd30::app {
namespace {

class SystemTrayIcon final : public TrayIcon {
public:
    explicit SystemTrayIcon(Handlers handlers) : handlers_(std::move(handlers)) {
        QObject::connect(&icon_, &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::DoubleClick && handlers_.restore)
                                 handlers_.restore();
                         });
    }

    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void show(const QIcon& icon, const QString& tip, const QString& exit_text) override {
        menu_.clear();
        if (!exit_text.isEmpty()) {
            QObject::connect(menu_.addAction(exit_text), &QAction::triggered, [this] {
                if (handlers_.exit) handlers_.exit();
            });
        }
        icon_.setContextMenu(exit_text.isEmpty() ? nullptr : &menu_);
        icon_.setIcon(icon);
        icon_.setToolTip(tip);
        icon_.show();
    }

    void hide() override { icon_.hide(); }

private:
    Handlers handlers_;
    QMenu menu_;
    QSystemTrayIcon icon_;
};

}  // namespace

std::unique_ptr<TrayIcon> make_system_tray_icon(TrayIcon::Handlers handlers) {
    return std::make_unique<SystemTrayIcon>(std::move(handlers));
}

}  // namespace zd30::app
