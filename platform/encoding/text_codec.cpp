#include "platform/encoding/text_codec.h"

#include <cstring>

#include "platform/encoding/iconv_codec.h"
#include "platform/encoding/unicode_codecs.h"

namespace zd30::encoding {
namespace {

std::string BytesFromUnits(const std::u16string& units, bool big_endian) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes.push_back(big_endian ? hi : lo);
        bytes.push_back(big_endian ? lo : hi);
    }
    return bytes;
}

CodecResult FromIconv(const ConversionResult& r) { return {r.ok, r.lossy, r.error}; }

}  // namespace

CodecResult DecodeText(std::string_view bytes, const Charset& charset, std::wstring& out) {
    switch (charset.code_page) {
        case kCodePageUtf8: return {true, !DecodeUtf8(bytes, out), {}};
        case kCodePageUtf16Le:
        case kCodePageUtf16Be: {
            const bool clean =
                DecodeUtf16(Utf16UnitsFromBytes(bytes, charset.code_page == kCodePageUtf16Be), out);
            return {true, !clean || bytes.size() % 2 != 0, {}};
        }
        case kCodePageUtf32Le: return {true, !DecodeUtf32Le(bytes, out), {}};
        default: return FromIconv(IconvToWide(bytes, charset.iconv_name, out));
    }
}

CodecResult EncodeText(std::wstring_view text, const Charset& charset, std::string& out) {
    out.clear();
    switch (charset.code_page) {
        case kCodePageUtf8: return {true, !EncodeUtf8(text, out), {}};
        case kCodePageUtf16Le:
        case kCodePageUtf16Be: {
            std::u16string units;
            const bool clean = EncodeUtf16(text, units);
            out = BytesFromUnits(units, charset.code_page == kCodePageUtf16Be);
            return {true, !clean, {}};
        }
        case kCodePageUtf32Le: return {true, !EncodeUtf32Le(text, out), {}};
        default: return FromIconv(IconvFromWide(text, charset.iconv_name, out));
    }
}

}  // namespace zd30::encoding
