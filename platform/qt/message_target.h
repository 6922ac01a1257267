// A Qt object that receives posted messages on its own thread.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

#include "platform/messages/messages.h"

// The event that carries one posted message to a MessageTarget.
class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(UINT msg, WPARAM wparam, LPARAM lparam);

    // The event type every posted message travels under.
    static QEvent::Type event_type();

    UINT message() const { return msg_; }
    WPARAM wparam() const { return wparam_; }
    LPARAM lparam() const { return lparam_; }

private:
    UINT msg_;
    WPARAM wparam_;
    LPARAM lparam_;
};

// Registers itself as a message target on construction and unregisters on
// destruction. Messages posted to hwnd() from any thread reach the handler on
// the thread this object lives in (the UI thread for a window), in posting
// order. After destruction nothing reaches the handler any more.
//
// Typical use: a window owns one (as a member or a child) and passes a
// handler that dispatches on the message number.
class MessageTarget : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(UINT msg, WPARAM wparam, LPARAM lparam)>;

    explicit MessageTarget(Handler handler, QObject* parent = nullptr);
    ~MessageTarget() override;

    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    // The handle to give to PostMessage (never null).
    HWND hwnd() const { return hwnd_; }

protected:
    bool event(QEvent* event) override;

private:
    Handler handler_;
    HWND hwnd_ = nullptr;
};
