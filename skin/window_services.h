#pragma once
// Everything a window asks of the outside world: message boxes, file and
// colour dialogs, child windows, opening documents and keyboard capture.
// Windows reach the outside only through this interface, so tests replace it
// (ScriptedWindowServices) and drive every window headless.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/messages/messages.h"

class QDialog;
class QWidget;

namespace zd30::skin {

enum class MessageButtons { kOk, kOkCancel, kYesNo };
enum class MessageIcon { kNone, kInformation, kExclamation, kQuestion, kError };

// Answers of a message box (the values of the platform's button ids).
enum MessageAnswer : int {
    kAnswerOk = 1,
    kAnswerCancel = 2,
    kAnswerYes = 6,
    kAnswerNo = 7,
};

// A file dialog request. `filter` is in the "Text(*.ext)|*.ext|...||" form
// the windows give; `default_extension` has no dot.
struct FileRequest {
    std::wstring filter;
    std::wstring default_extension;
};

class WindowServices {
public:
    virtual ~WindowServices() = default;

    // Shows a modal message box owned by `owner` (may be null) and returns
    // the button the user chose (kAnswerOk for a plain OK box).
    virtual int message_box(QWidget* owner, const std::wstring& text, const std::wstring& caption,
                            MessageButtons buttons, MessageIcon icon) = 0;

    // Asks for a file to open; nothing when the user cancels.
    virtual std::optional<std::wstring> open_file_name(QWidget* owner,
                                                       const FileRequest& request) = 0;

    // Asks for a file to save to, confirming before an existing file is
    // overwritten; the default extension is appended when the name has
    // none. Nothing when the user cancels.
    virtual std::optional<std::wstring> save_file_name(QWidget* owner,
                                                       const FileRequest& request) = 0;

    // Asks for a colour (0x00BBGGRR) starting from `initial`; nothing when
    // the user cancels.
    virtual std::optional<int32_t> choose_colour(QWidget* owner, int32_t initial) = 0;

    // Runs a child window (a modal skinned window, a progress window running
    // a device job, ...) and returns its result: 1 OK, 2 Cancel.
    virtual int run_modal(QDialog& window) = 0;

    // Opens a document (the help file) with the desktop's default program;
    // false when it cannot be opened.
    virtual bool open_document(const std::wstring& path) = 0;

    // Starts capturing every key of the desktop for the message target
    // `target` of `window`, the window that records (key events arrive at
    // `target` as posted messages); false when capture is not possible.
    virtual bool start_capture(QWidget* window, HWND target) = 0;

    // Ends a capture started by start_capture; harmless when none runs.
    virtual void stop_capture() = 0;

    // Whether a capture here takes the desktop's own shortcuts (Super,
    // Alt+Tab, ...) as well as the other keys.
    virtual bool capture_takes_system_shortcuts() = 0;

    // True once per program: the first time it is asked on a desktop where
    // a capture cannot take the desktop's own shortcuts. The window about to
    // capture then tells the user so.
    bool capture_limits_untold() {
        if (capture_limits_told_ || capture_takes_system_shortcuts()) return false;
        capture_limits_told_ = true;
        return true;
    }

    // True once per program, the same once as capture_limits_untold: the
    // first time it is asked after a capture found that the desktop keeps
    // its own shortcuts after all (it refused to hand them over, or took
    // them back). The window that recorded then tells the user.
    bool shortcuts_kept_untold() { return !std::exchange(capture_limits_told_, true); }

private:
    bool capture_limits_told_ = false;
};

}  // namespace zd30::skin
