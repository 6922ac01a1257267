#include "platform/qt/message_target.h"

#include <QCoreApplication>

PostedMessageEvent::PostedMessageEvent(UINT msg, WPARAM wParam, LPARAM lParam)
    : QEvent(eventType()), msg_(msg), wParam_(wParam), lParam_(lParam) {}

QEvent::Type PostedMessageEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MessageTarget::MessageTarget(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    // postEvent is thread-safe and keeps the order of events posted to one
    // receiver, which is exactly the contract of PostMessage.
    hwnd_ = RegisterMessageTarget([this](UINT msg, WPARAM wParam, LPARAM lParam) {
        QCoreApplication::postEvent(this, new PostedMessageEvent(msg, wParam, lParam));
    });
}

MessageTarget::~MessageTarget() {
    // After this no deliver call runs; QObject's destructor then drops the
    // events that are still queued for this object.
    UnregisterMessageTarget(hwnd_);
}

bool MessageTarget::event(QEvent* event) {
    if (event->type() != PostedMessageEvent::eventType()) return QObject::event(event);
    const auto* posted = static_cast<PostedMessageEvent*>(event);
    if (handler_) handler_(posted->message(), posted->wParam(), posted->lParam());
    return true;
}
