/*
 * Dispatches decoding and encoding by code page: UTF-8, UTF-16 in either byte order and
 * little-endian UTF-32 use the hand-written Unicode codecs, and every other charset goes through
 * iconv by its iconv_name. The Unicode paths always report ok and turn their clean flag into
 * lossy, while iconv results are copied field by field.
 */
#include "platform/encoding/text_codec.h"

#include <cstring>

#include "platform/encoding/iconv_codec.h"
#include "platform/encoding/unicode_codecs.h"

namespace zd30::encoding {
namespace {

std::string bytes_from_units(const std::u16string& units, bool big_endian) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        // Example 0x20AC: hi is 0x20 and lo is 0xAC, giving the bytes 20 AC big-endian and AC 20
        // little-endian.
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes.push_back(big_endian ? hi : lo);
        bytes.push_back(big_endian ? lo : hi);
    }
    return bytes;
}

CodecResult from_iconv(const ConversionResult& r) { return {r.ok, r.lossy, r.error}; }

}  // namespace

CodecResult decode_text(std::string_view bytes, const Charset& charset, std::wstring& out) {
    switch (charset.code_page) {
        case kCodePageUtf8: return {true, !decode_utf8(bytes, out), {}};
        case kCodePageUtf16Le:
        case kCodePageUtf16Be: {
            const bool clean = decode_utf16(
                utf16_units_from_bytes(bytes, charset.code_page == kCodePageUtf16Be), out);
            // utf16_units_from_bytes drops an odd last byte, so an odd byte count also marks the
            // result lossy.
            return {true, !clean || bytes.size() % 2 != 0, {}};
        }
        case kCodePageUtf32Le: return {true, !decode_utf32_le(bytes, out), {}};
        default: return from_iconv(iconv_to_wide(bytes, charset.iconv_name, out));
    }
}

CodecResult encode_text(std::wstring_view text, const Charset& charset, std::string& out) {
    // The Unicode encoders append to out, so it is cleared first; iconv_from_wide replaces it
    // anyway.
    out.clear();
    switch (charset.code_page) {
        case kCodePageUtf8: return {true, !encode_utf8(text, out), {}};
        case kCodePageUtf16Le:
        case kCodePageUtf16Be: {
            std::u16string units;
            const bool clean = encode_utf16(text, units);
            out = bytes_from_units(units, charset.code_page == kCodePageUtf16Be);
            return {true, !clean, {}};
        }
        case kCodePageUtf32Le: return {true, !encode_utf32_le(text, out), {}};
        default: return from_iconv(iconv_from_wide(text, charset.iconv_name, out));
    }
}

}  // namespace zd30::encoding
