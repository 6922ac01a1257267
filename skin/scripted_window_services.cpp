/*
 * Implements WindowServices for tests without showing anything. Each call appends its arguments to
 * a public record, then pops the next queued answer. When a queue is empty, `take` falls back to a
 * neutral value chosen per call. The capture calls only count starts and stops and keep
 * `capturing` in step.
 */
#include "skin/scripted_window_services.h"

#include "skin/skin_constants.h"

namespace zd30::skin {
namespace {

// Pops from the front so answers are used in the order the test queued them, and returns
// `fallback` when nothing is left.
template <typename T>
T take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}

}  // namespace

int ScriptedWindowServices::message_box(QWidget*, const std::wstring& text,
                                        const std::wstring& caption, MessageButtons buttons,
                                        MessageIcon icon) {
    messages.push_back({text, caption, buttons, icon});
    // The message is recorded before the hook runs, so the hook sees it as messages.back().
    if (on_message) on_message(messages.back());
    // Yes/No falls back to No, OK/Cancel to Cancel, and a plain OK box to OK.
    const int fallback = buttons == MessageButtons::kYesNo      ? kAnswerNo
                         : buttons == MessageButtons::kOkCancel ? kAnswerCancel
                                                                : kAnswerOk;
    return take(message_answers, fallback);
}

std::optional<std::wstring> ScriptedWindowServices::open_file_name(QWidget*,
                                                                   const FileRequest& request) {
    open_requests.push_back(request);
    // Open and save dialogs take from one shared file_names queue, so a test queues names in the
    // order the two kinds of call happen.
    return take(file_names, std::optional<std::wstring>{});
}

std::optional<std::wstring> ScriptedWindowServices::save_file_name(QWidget*,
                                                                   const FileRequest& request) {
    save_requests.push_back(request);
    return take(file_names, std::optional<std::wstring>{});
}

std::optional<int32_t> ScriptedWindowServices::choose_colour(QWidget*, int32_t initial) {
    colour_requests.push_back(initial);
    return take(colours, std::optional<int32_t>{});
}

int ScriptedWindowServices::run_modal(QDialog& window) {
    modal_windows.push_back(&window);
    // The hook runs on every call, even when a queued result exists and its own result is then
    // discarded. Without a hook, the fallback is kDialogCancel.
    const int from_hook = on_run_modal ? on_run_modal(window) : kDialogCancel;
    return take(modal_results, from_hook);
}

bool ScriptedWindowServices::open_document(const std::wstring& path) {
    opened_documents.push_back(path);
    return documents_open;
}

bool ScriptedWindowServices::start_capture(QWidget*, HWND) {
    ++capture_starts;
    // A failed start leaves `capturing` false and still counts as a start.
    capturing = capture_possible;
    return capture_possible;
}

void ScriptedWindowServices::stop_capture() {
    // Counted even without a prior start.
    ++capture_stops;
    capturing = false;
}

}  // namespace zd30::skin
