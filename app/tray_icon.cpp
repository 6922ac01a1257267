#include "app/tray_icon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace zd30::app {
namespace {

// The QSystemTrayIcon and its menu are made the first time the icon is
// shown: making them starts the desktop's notification-area connection,
// which start-up does not need before the window is hidden to the tray.
class SystemTrayIcon final : public TrayIcon {
public:
    explicit SystemTrayIcon(Handlers handlers) : handlers_(std::move(handlers)) {}

    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void show(const QIcon& icon, const QString& tip, const QString& exit_text) override {
        if (!icon_) make();
        menu_->clear();
        if (!exit_text.isEmpty()) {
            QObject::connect(menu_->addAction(exit_text), &QAction::triggered, [this] {
                if (handlers_.exit) handlers_.exit();
            });
        }
        icon_->setContextMenu(exit_text.isEmpty() ? nullptr : menu_.get());
        icon_->setIcon(icon);
        icon_->setToolTip(tip);
        icon_->show();
    }

    void hide() override {
        if (icon_) icon_->hide();
    }

private:
    void make() {
        menu_ = std::make_unique<QMenu>();
        icon_ = std::make_unique<QSystemTrayIcon>();
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::DoubleClick && handlers_.restore)
                                 handlers_.restore();
                         });
    }

    Handlers handlers_;
    // Destroyed before the menu it refers to.
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace

std::unique_ptr<TrayIcon> make_system_tray_icon(TrayIcon::Handlers handlers) {
    return std::make_unique<SystemTrayIcon>(std::move(handlers));
}

}  // namespace zd30::app
