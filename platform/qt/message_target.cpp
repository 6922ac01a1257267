#include "platform/qt/message_target.h"

#include <QCoreApplication>

PostedMessageEvent::PostedMessageEvent(UINT msg, WPARAM wparam, LPARAM lparam)
    : QEvent(event_type()), msg_(msg), wparam_(wparam), lparam_(lparam) {}

QEvent::Type PostedMessageEvent::event_type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MessageTarget::MessageTarget(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    // postEvent is thread-safe and keeps the order of events posted to one
    // receiver, which is exactly the contract of PostMessage.
    hwnd_ = register_message_target([this](UINT msg, WPARAM wparam, LPARAM lparam) {
        QCoreApplication::postEvent(this, new PostedMessageEvent(msg, wparam, lparam));
    });
}

MessageTarget::~MessageTarget() {
    // After this no deliver call runs; QObject's destructor then drops the
    // events that are still queued for this object.
    unregister_message_target(hwnd_);
}

bool MessageTarget::event(QEvent* event) {
    if (event->type() != PostedMessageEvent::event_type()) return QObject::event(event);
    const auto* posted = static_cast<PostedMessageEvent*>(event);
    if (handler_) handler_(posted->message(), posted->wparam(), posted->lparam());
    return true;
}
