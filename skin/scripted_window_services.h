#pragma once
// A WindowServices for tests: records every request and answers from queues
// filled by the test, never showing anything. An empty queue gives the
// neutral answer (OK / Cancel for windows, nothing chosen for dialogs).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "skin/window_services.h"

namespace zd30::skin {

struct RecordedMessage {
    std::wstring text;
    std::wstring caption;
    MessageButtons buttons;
    MessageIcon icon;
};

class ScriptedWindowServices final : public WindowServices {
public:
    // Answers queued by the test, taken first to last.
    std::deque<int> message_answers;
    std::deque<std::optional<std::wstring>> file_names;
    std::deque<std::optional<int32_t>> colours;
    std::deque<int> modal_results;
    // Called with every message as it is shown (the window is still up).
    std::function<void(const RecordedMessage&)> on_message;
    // Runs instead of exec() for every child window, if set; its result is
    // used when modal_results is empty.
    std::function<int(QDialog&)> on_run_modal;
    bool capture_possible = true;
    bool takes_system_shortcuts = true;
    bool documents_open = true;  // false: no program opens documents (they are still recorded)

    // What the windows asked for.
    std::vector<RecordedMessage> messages;
    std::vector<FileRequest> open_requests;
    std::vector<FileRequest> save_requests;
    std::vector<int32_t> colour_requests;  // the initial colour of each colour dialog
    std::vector<QDialog*> modal_windows;
    std::vector<std::wstring> opened_documents;
    int capture_starts = 0;
    int capture_stops = 0;
    bool capturing = false;

    int message_box(QWidget* owner, const std::wstring& text, const std::wstring& caption,
                    MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::wstring> open_file_name(QWidget* owner, const FileRequest& request) override;
    std::optional<std::wstring> save_file_name(QWidget* owner, const FileRequest& request) override;
    std::optional<int32_t> choose_colour(QWidget* owner, int32_t initial) override;
    int run_modal(QDialog& window) override;
    bool open_document(const std::wstring& path) override;
    bool start_capture(QWidget* window, HWND target) override;
    void stop_capture() override;
    bool capture_takes_system_shortcuts() override { return takes_system_shortcuts; }
};

}  // namespace zd30::skin
