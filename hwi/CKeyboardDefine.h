// The keyboard definition: the configuration image of one open keyboard
// (408 key definitions, the backlight, the press counters) and the
// exchanges that move it through the transport.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "hwi/CKeyDefine.h"
#include "hwi/CKeyboardUtil.h"
#include "hwi/report_codes.h"
#include "hwi/reports.h"
#include "platform/messages/messages.h"

class CKeyboardDefine {
public:
    // transport is not owned and must outlive this object.
    explicit CKeyboardDefine(CKeyboardUtil* transport);
    virtual ~CKeyboardDefine();

    CKeyboardDefine(const CKeyboardDefine&) = delete;
    CKeyboardDefine& operator=(const CKeyboardDefine&) = delete;

    virtual const char* product_id() const = 0;
    virtual const char* vendor_id() const = 0;

protected:
    CKeyboardUtil* transport_;
};

class CZD30 : public CKeyboardDefine {
public:
    // Empty key table, zero backlight and counter images.
    explicit CZD30(CKeyboardUtil* transport);
    ~CZD30() override;

    const char* product_id() const override { return "5032"; }
    const char* vendor_id() const override { return "0483"; }

    // ---- key definitions (see CZD30HWI.h for the contracts) ----
    void prepare();
    bool setKeyConfiguration(int layer, int key, const int* array, int size);
    bool getKeyConfiguration(int layer, int key, int* array, int size) const;
    bool writeKeyConfigurationToDev(HWND progress_window);
    bool readKeyDefinationFromDev(HWND progress_window);
    // The definition in a slot, or null.
    const CKeyDefine* slot(int index) const { return keys_[static_cast<std::size_t>(index)].get(); }

    // ---- backlight and counters ----
    bool setKeyboardLightArea(const int* values);
    void getKeyboardLightArea(int* values) const;
    bool readKeyLightFromDev();
    bool read_press_counters();
    void get_press_counters(int* counts) const;

    // Most key records one key read accepts, and most reports that are no key
    // record; a stream beyond either (a keyboard that never ends it) fails.
    static constexpr int kMaxReadRecords = 2 * zd30::kSlotCount;
    static constexpr int kMaxIgnoredReports = 1024;
    // Most reports a backlight or counter read accepts before it fails.
    static constexpr int kMaxBlockReadReports = 256;

private:
    bool send_blocks(const std::uint8_t* data, int size);
    bool receive(zd30::ReportData& data);
    bool receive_key_record(const zd30::ReportData& first, HWND progress_window, int& reports);
    bool read_data_reports(std::uint8_t request, std::uint8_t marker, std::uint8_t* image,
                           std::size_t image_size);

    std::array<std::unique_ptr<CKeyDefine>, zd30::kSlotCount> keys_;
    std::array<std::uint8_t, zd30::kBacklightImageSize> light_{};
    std::array<std::uint8_t, zd30::kCounterImageSize> counters_{};
};
