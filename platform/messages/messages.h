// Window handles and posted messages.
//
// A message target is anything that wants to receive posted messages (a
// window, in practice). Registering one gives a fresh handle and a deliver
// callback; PostMessage hands (msg, wparam, lparam) to that callback, which
// must queue the message to the target's own thread and return at once.
//
// The registry lives in lib93TKMSG.so so that it exists once per process,
// however many libraries post to it.
#pragma once

#include <cstdint>
#include <functional>

#define ZD30_MSG_EXPORT __attribute__((visibility("default")))

struct HWND__;
using HWND = HWND__*;  // opaque; never dereferenced
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr UINT WM_USER = 0x400;
inline constexpr UINT WM_TRAY_NOTIFY = WM_USER + 101;   // tray icon -> main window
inline constexpr UINT WM_HOOK_KEY = WM_USER + 102;      // keyboard capture -> key settings window
inline constexpr UINT WM_JOB_PROGRESS = WM_USER + 103;  // library / job threads -> progress window
inline constexpr UINT WM_JOB_DONE = WM_USER + 104;      // job threads -> progress window
// keyboard capture -> key settings window: the desktop keeps its own shortcuts
// (Super, Alt+Tab, ...) from the running capture
inline constexpr UINT WM_HOOK_NO_SHORTCUTS = WM_USER + 105;

// Queues one message to the target's thread. Called from any thread; must not
// block and must not call register_message_target / unregister_message_target for
// the same target.
using MessageDeliverFn = std::function<void(UINT msg, WPARAM wparam, LPARAM lparam)>;

// Registers a message target. Returns a handle that no other target has ever
// had (handles are never reused), or nullptr when deliver is empty.
ZD30_MSG_EXPORT HWND register_message_target(MessageDeliverFn deliver);

// Closes the target: every later PostMessage to hwnd returns false without
// effect, and when this returns no deliver call for hwnd is still running.
// Unknown or already closed handles are ignored. Must not be called from
// inside the target's own deliver callback.
ZD30_MSG_EXPORT void unregister_message_target(HWND hwnd);

// Posts a message to the target named by hwnd. Thread-safe and non-blocking
// (beyond the deliver callback's own queueing); messages posted from one
// thread to one target are delivered in posting order. Returns false, doing
// nothing, for a null, closed or unknown handle.
ZD30_MSG_EXPORT bool PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// True while hwnd names a registered, open target.
ZD30_MSG_EXPORT bool is_message_target(HWND hwnd);
