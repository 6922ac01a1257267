#pragma once
// The desktop implementation of WindowServices: Qt message boxes, file and
// colour dialogs, exec() of child windows, QDesktopServices for documents.
// The file and colour dialogs are Qt's own, not the desktop's: their texts
// come from Qt's translations, which follow the interface language, while a
// desktop's dialog would speak the desktop's language.
// Keyboard capture is handed in by the program, which links the hardware
// library that provides it.

#include <QString>

#include "skin/keyboard_capture.h"
#include "skin/window_services.h"

namespace zd30::skin {

// Converts a "Text(*.a)|*.a|All Files(*.*)|*.*||" filter to Qt's
// "Text(*.a);;All Files(*.*)" form. A description without a pattern in
// parentheses gets its pattern appended, so Qt still filters by it.
QString qt_file_filter(const std::wstring& filter);

class QtWindowServices final : public WindowServices {
public:
    // Without `capture`, capturing fails. `capture` outlives the services.
    explicit QtWindowServices(KeyboardCapture* capture = nullptr);

    int message_box(QWidget* owner, const std::wstring& text, const std::wstring& caption,
                    MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::wstring> open_file_name(QWidget* owner, const FileRequest& request) override;
    std::optional<std::wstring> save_file_name(QWidget* owner, const FileRequest& request) override;
    std::optional<int32_t> choose_colour(QWidget* owner, int32_t initial) override;
    int run_modal(QDialog& window) override;
    bool open_document(const std::wstring& path) override;
    bool start_capture(QWidget* window, HWND target) override;
    void stop_capture() override;
    bool capture_takes_system_shortcuts() override;

private:
    KeyboardCapture* capture_;
};

}  // namespace zd30::skin
