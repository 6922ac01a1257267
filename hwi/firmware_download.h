// Streaming a firmware text to the keyboard.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hwi/CKeyboardUtil.h"
#include "platform/messages/messages.h"

namespace zd30 {

// Decodes the hexadecimal pairs of one record line (the characters after
// ":") into out, at most `capacity` bytes; a character that is no hex digit
// counts as 0, a missing low digit too. Stops at the end of the line or at
// an LF. Returns the number of bytes stored.
std::size_t decode_firmware_record(const char* line, std::size_t length, std::uint8_t* out,
                                   std::size_t capacity);

// Sends a firmware text, one report per record line (0x00, FIRMWARE_RECORD,
// the first 62 decoded bytes). The text ends at `length` or at its first zero
// byte. Each record ends with CR (an LF right after it is skipped); a last
// record without CR is sent too. An empty line ends the download with true.
// Progress: WM_JOB_PROGRESS with 150 * sent / records whenever that whole
// number grows (to `window` when not null). False, and nothing more sent,
// for a text that does not start with ":", a line that does not, or a failed
// write; false too when the keyboard did not take the last record (it went
// away while records were still on their way).
bool download_firmware(CKeyboardUtil& transport, const char* text, int length, HWND window);

}  // namespace zd30
