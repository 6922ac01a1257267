#pragma once
// Conversions between wide strings (one code point per wchar_t) and the
// Unicode byte forms, written by hand so that their error rules are ours:
// an invalid UTF-8 sequence and a lone surrogate each become "?".

#include <cstdint>
#include <string>
#include <string_view>

namespace zd30::encoding {

inline constexpr wchar_t kReplacementChar = L'?';

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF, no truncated sequence at the end).
bool is_valid_utf8(std::string_view bytes);

// Decodes UTF-8 into `out` (replacing its content). Every maximal invalid
// part of a sequence becomes one "?". Returns true when nothing was replaced.
bool decode_utf8(std::string_view bytes, std::wstring& out);

// Encodes `text` as UTF-8, appending to `out`. A code point that is a
// surrogate or above U+10FFFF becomes "?". Returns true when nothing was
// replaced.
bool encode_utf8(std::wstring_view text, std::string& out);

// The UTF-8 of `text` by the rules of encode_utf8.
std::string to_utf8(std::wstring_view text);

// The wide text of UTF-8 `bytes` by the rules of decode_utf8.
std::wstring from_utf8(std::string_view bytes);

// Decodes 16-bit units (already in host order) into `out`: surrogate pairs
// are joined, a surrogate without its partner becomes "?". Returns true when
// nothing was replaced.
bool decode_utf16(std::u16string_view units, std::wstring& out);

// Encodes `text` as 16-bit units in host order, appending to `out`: code
// points above U+FFFF become surrogate pairs; a surrogate code point or one
// above U+10FFFF becomes "?". Returns true when nothing was replaced.
bool encode_utf16(std::wstring_view text, std::u16string& out);

// Reads little-endian 32-bit units; a value that is a surrogate or above
// U+10FFFF becomes "?", trailing bytes that make no whole unit are dropped
// (and count as replaced). Returns true when nothing was replaced.
bool decode_utf32_le(std::string_view bytes, std::wstring& out);

// Writes little-endian 32-bit units, appending to `out`; invalid code points
// become "?". Returns true when nothing was replaced.
bool encode_utf32_le(std::wstring_view text, std::string& out);

// Decodes UTF-8 straight into 16-bit units (host order), replacing `out`:
// the rules of decode_utf8, code points above U+FFFF as surrogate pairs.
// Returns true when nothing was replaced.
bool decode_utf8_to_utf16(std::string_view bytes, std::u16string& out);

// Decodes the `length` bytes of UTF-8 found at byte offset `source_offset`
// of `buffer` into units written from the start of `buffer`, by the rules of
// decode_utf8_to_utf16, and returns how many units were written. This saves a
// separate copy of the bytes: a file can be read into the upper half of the
// unit buffer and decoded where it lies. Requires `source_offset >= length`
// (the output, at most `length` units, then never overtakes the input) and
// room for `source_offset + length` bytes; otherwise nothing is decoded and
// 0 is returned. `clean` tells whether nothing was replaced.
std::size_t decode_utf8_to_utf16_in_place(char16_t* buffer, std::size_t source_offset,
                                          std::size_t length, bool& clean);

// Encodes 16-bit units as UTF-8, appending to `out`: surrogate pairs are
// joined, a surrogate without its partner becomes "?". Returns true when
// nothing was replaced.
bool encode_utf16_to_utf8(std::u16string_view units, std::string& out);

// The 16-bit units of UTF-16 bytes in the given byte order; an odd last byte
// is left out.
std::u16string utf16_units_from_bytes(std::string_view bytes, bool big_endian);

// Swaps the two bytes of every unit in place.
void swap_byte_order(std::u16string& units);

}  // namespace zd30::encoding
