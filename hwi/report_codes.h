// Report layout and the codes that mark each kind of report.
//
// Every report is 65 bytes on the transport: byte 0 the report id (0), then
// 64 data bytes. Data byte k is byte k + 1 of the transferred buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zd30 {

inline constexpr std::size_t kReportSize = 65;      // report id + data
inline constexpr std::size_t kReportDataSize = 64;  // data bytes per report
inline constexpr unsigned kReadWaitBound = 100000;  // wait bound callers hand to read

// Key records and key transfers (data byte 1, or the filler of an end report).
inline constexpr std::uint8_t KEY_RECORD = 0xF0;
inline constexpr std::uint8_t KEY_WRITE_BEGIN = 0xF1;
inline constexpr std::uint8_t KEY_READ_REQUEST = 0xF2;
inline constexpr std::uint8_t KEY_TRANSFER_END = 0xF6;  // host: bytes 1..63; keyboard: byte 0

// Backlight, counters, version, firmware.
inline constexpr std::uint8_t LIGHT_DATA = 0xE0;
inline constexpr std::uint8_t LIGHT_WRITE_BEGIN = 0xE1;
inline constexpr std::uint8_t LIGHT_READ_REQUEST = 0xE2;
inline constexpr std::uint8_t COUNTER_READ_REQUEST = 0xE3;  // also marks counter data reports
inline constexpr std::uint8_t BLOCK_TRANSFER_END = 0xE6;
inline constexpr std::uint8_t VERSION_REQUEST = 0xF9;
inline constexpr std::uint8_t FIRMWARE_RECORD = 0x3A;  // ':'

// Data reports (backlight, counters): byte 1 code, byte 2 payload length n,
// bytes 3 .. n+2 payload.
inline constexpr std::size_t kDataReportPayloadMax = 61;
inline constexpr std::size_t kDataReportHeader = 3;

// Version reply: data bytes 2..63 hold the text.
inline constexpr std::size_t kVersionTextOffset = 2;
inline constexpr std::size_t kVersionTextBytes = 62;

// Firmware report: data bytes 2..63 hold the first 62 decoded record bytes.
inline constexpr std::size_t kFirmwarePayloadOffset = 2;
inline constexpr std::size_t kFirmwarePayloadMax = 62;

// Image sizes held by the keyboard definition.
inline constexpr int kLayerCount = 6;
inline constexpr int kKeyCount = 68;
inline constexpr int kSlotCount = kLayerCount * kKeyCount;  // 408
inline constexpr std::size_t kBacklightImageSize = 204;
inline constexpr std::size_t kCounterCount = 68;
inline constexpr std::size_t kCounterImageSize = kCounterCount * 4;

// Slot of (layer 0..5, key 1..68) in the key definition table.
constexpr int slot_of(int layer, int key) { return layer * kKeyCount + (key - 1); }

}  // namespace zd30
