#pragma once
// Text in the system's ANSI code page (the code set of the current locale)
// to wide text, as the keyboard sends its version.

#include <cstddef>
#include <cstdint>

namespace zd30::encoding {

// Converts bytes[0..count) up to the first zero byte into out[0..out_chars),
// using the code set of the current locale; a byte that code set cannot
// convert is taken as its Latin-1 character. The rest of out is zero-filled
// and out[out_chars - 1] is always 0, so the result is terminated inside the
// buffer. Does nothing when out_chars is 0.
void decode_ansi_text(const std::uint8_t* bytes, std::size_t count, wchar_t* out,
                      std::size_t out_chars);

}  // namespace zd30::encoding
