/*
 * Converts between wide strings holding one code point per wchar_t and UTF-8, UTF-16 units and
 * little-endian UTF-32 bytes, plus a direct UTF-8 to UTF-16 path. Every UTF-8 reader hands each
 * byte at or above 0x80 to decode_one, so is_valid_utf8, decode_utf8 and the UTF-16 decoders
 * accept and reject the same sequences. Each converter returns whether nothing was replaced, and
 * anything it cannot carry becomes "?" instead of stopping the conversion. Decoders replace their
 * output while encoders append to it. ASCII runs take SSE2 or eight-byte shortcuts, with plain
 * loops when SSE2 is absent.
 */
#include "platform/encoding/unicode_codecs.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zd30::encoding {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// The test behind every "?" the encoders and the UTF-32 decoder write: surrogates and values above
// U+10FFFF are not scalar values.
bool is_valid_scalar(char32_t c) { return c <= kMaxCodePoint && !is_surrogate(c); }

// Decodes one sequence at bytes[i]. On success stores the code point and
// returns its length; on failure returns the negated number of bytes that
// form the maximal invalid part (at least 1).
int decode_one(std::string_view bytes, std::size_t i, char32_t& cp) {
    // Example E2 82 AC: length is 3 and cp starts at 0x2, the second byte makes it 0x82 and the
    // third 0x20AC, and 3 is returned. For E2 82 41 the check on 41 fails at k = 2, so -2 is
    // returned: E2 82 become one "?" and 41 is read again as the next sequence.
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Lead bytes 80 to BF, C0, C1 and F5 to FF fall through to -1, so each becomes one "?" by
    // itself; C0 and C1 could only start overlong two-byte forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        // Narrowing only the second byte is enough: E0 with A0 or more keeps three-byte forms at
        // U+0800 and up, ED with at most 9F keeps them below U+D800, F0 with 90 or more starts at
        // U+10000, and F4 with at most 8F ends at U+10FFFF.
        if (b0 == 0xE0) low = 0xA0;   // no overlong forms
        if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        // A sequence cut off by the end reports the k bytes seen so far as one invalid part; a
        // lone C3 as the last byte gives -1.
        if (i + k >= bytes.size()) return -k;
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        const unsigned char lo = (k == 1) ? low : 0x80;
        const unsigned char hi = (k == 1) ? high : 0xBF;
        if (b < lo || b > hi) return -k;
        // Each continuation byte adds its low six bits below those already gathered.
        cp = (cp << 6) | (b & 0x3F);
    }
    return length;
}

// Bytes of UTF-8 for one UTF-16 unit: a pair (4 bytes) counts 3 + 3, which
// leaves room enough.
std::size_t utf8_length_of_unit(char16_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

// Whether the eight units at `units` are all ASCII.
bool all_ascii8(const char16_t* units) {
#if defined(__SSE2__)
    // Masking each 16-bit lane with 0xFF80 leaves zero only for units below 0x80; movemask yields
    // two bits per lane, so 0xFFFF means all eight lanes were zero. Sixteen bytes are loaded, so
    // callers must have eight units left.
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i high = _mm_and_si128(eight, _mm_set1_epi16(static_cast<short>(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
#else
    // The OR of all units stays below 0x80 only if every unit does.
    char16_t any = 0;
    for (int k = 0; k < 8; ++k) any |= units[k];
    return any < 0x80;
#endif
}

// Writes eight ASCII units as eight bytes.
void narrow_ascii8(const char16_t* units, char* bytes) {
#if defined(__SSE2__)
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    // packus saturates each unit to a byte, which is exact because callers have already found all
    // eight units below 0x80; storel writes only the low eight of the sixteen packed bytes.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(eight, eight));
#else
    for (int k = 0; k < 8; ++k) bytes[k] = static_cast<char>(units[k]);
#endif
}

}  // namespace

// Stops at the first invalid part; ASCII bytes skip decode_one.
bool is_valid_utf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int n = decode_one(bytes, i, cp);
        if (n < 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

bool decode_utf8(std::string_view bytes, std::wstring& out) {
    // Writing through a raw pointer into a string sized once avoids growing it; the final resize
    // trims it to what was written.
    out.resize(bytes.size());  // never more code points than bytes
    wchar_t* dst = out.data();
    bool clean = true;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            *dst++ = static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int n = decode_one(bytes, i, cp);
        if (n > 0) {
            *dst++ = static_cast<wchar_t>(cp);
            i += static_cast<std::size_t>(n);
        } else {
            *dst++ = kReplacementChar;
            // Skipping the whole invalid part gives one "?" per part, not per byte: F0 9F 98
            // followed by 41 yields "?A".
            i += static_cast<std::size_t>(-n);
            clean = false;
        }
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return clean;
}

bool encode_utf8(std::wstring_view text, std::string& out) {
    // This pass counts the exact output so the string grows once; its conditions follow the order
    // of the writing loop, and an invalid code point counts as the single byte of its "?".
    std::size_t needed = 0;
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        needed += c < 0x80 ? 1 : c < 0x800 ? 2 : !is_valid_scalar(c) ? 1 : c < 0x10000 ? 3 : 4;
    }
    const std::size_t old_size = out.size();
    // Appends after whatever out already holds.
    out.resize(old_size + needed);
    char* dst = out.data() + old_size;
    bool clean = true;
    // Example U+1F600 takes the last branch: F0, then 9F, 98 and 80 from its bits 12 to 17, 6 to
    // 11 and 0 to 5.
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            *dst++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *dst++ = static_cast<char>(0xC0 | (c >> 6));
            *dst++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (!is_valid_scalar(c)) {
            *dst++ = '?';
            clean = false;
        } else if (c < 0x10000) {
            *dst++ = static_cast<char>(0xE0 | (c >> 12));
            *dst++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *dst++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *dst++ = static_cast<char>(0xF0 | (c >> 18));
            *dst++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *dst++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *dst++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return clean;
}

std::string to_utf8(std::wstring_view text) {
    std::string out;
    // The clean flag is dropped, so a caller cannot tell that "?" was substituted.
    encode_utf8(text, out);
    return out;
}

std::wstring from_utf8(std::string_view bytes) {
    std::wstring out;
    // As in to_utf8, replacements happen silently here.
    decode_utf8(bytes, out);
    return out;
}

bool decode_utf16(std::u16string_view units, std::wstring& out) {
    out.clear();
    out.reserve(units.size());
    bool clean = true;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Example D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the ++i below consumes
            // the low half.
            const char32_t cp =
                0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            out.push_back(static_cast<wchar_t>(cp));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone low surrogate, or a high one not followed by a low one, becomes "?"; the unit
            // after a lone high surrogate is then examined on its own.
            out.push_back(kReplacementChar);
            clean = false;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return clean;
}

bool encode_utf16(std::wstring_view text, std::u16string& out) {
    out.reserve(out.size() + text.size());
    bool clean = true;
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (!is_valid_scalar(c)) {
            out.push_back(u'?');
            clean = false;
        } else if (c >= 0x10000) {
            // Example U+1F600: 0xF600 left after subtracting 0x10000 splits into 0x3D and 0x200,
            // giving D83D DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return clean;
}

bool decode_utf32_le(std::string_view bytes, std::wstring& out) {
    out.clear();
    out.reserve(bytes.size() / 4);
    // A partial last unit makes the result unclean from the start; the loop condition never reads
    // it.
    bool clean = bytes.size() % 4 == 0;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        char32_t c = 0;
        // Example bytes 00 F6 01 00: reading byte 3 first leaves byte 0 lowest, giving 0x0001F600.
        for (int k = 3; k >= 0; --k)
            c = (c << 8) | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        if (is_valid_scalar(c)) {
            out.push_back(static_cast<wchar_t>(c));
        } else {
            out.push_back(kReplacementChar);
            clean = false;
        }
    }
    return clean;
}

bool encode_utf32_le(std::wstring_view text, std::string& out) {
    out.reserve(out.size() + text.size() * 4);
    bool clean = true;
    for (wchar_t wc : text) {
        char32_t c = static_cast<char32_t>(wc);
        if (!is_valid_scalar(c)) {
            c = U'?';
            clean = false;
        }
        // Least significant byte first; a replaced value is written as the full unit 3F 00 00 00.
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((c >> (8 * k)) & 0xFF));
    }
    return clean;
}

namespace {

// Decodes `n` bytes of UTF-8 at `src` into units at `dst` and returns how
// many units were written; `clean` becomes false when something was replaced.
// Each sequence of L bytes yields at most L units and its bytes are read
// before its units are written, so `src` may lie inside the output as long as
// it starts at least `n` bytes after `dst` (unit k then ends at byte 2k + 2,
// never past the first unread byte).
std::size_t decode_utf8_units(const char* src, std::size_t n, char16_t* dst, bool& clean) {
    // decode_one needs a string_view over the same n bytes.
    const std::string_view bytes(src, n);
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Runs of ASCII go sixteen bytes at a time, widened with zeros.
        if (i + 16 <= n) {
            // movemask gathers the top bit of each byte, so zero means all sixteen are ASCII;
            // unpacking with zero widens them to sixteen 16-bit units.
            const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            if (_mm_movemask_epi8(bytes16) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + used),
                                 _mm_unpacklo_epi8(bytes16, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + used + 8),
                                 _mm_unpackhi_epi8(bytes16, zero));
                used += 16;
                i += 16;
                continue;
            }
        }
#endif
        // Runs of ASCII go eight bytes at a time.
        if (i + 8 <= n) {
            // memcpy reads eight possibly unaligned bytes; the mask tests the top bit of each.
            uint64_t eight;
            std::memcpy(&eight, src + i, 8);
            if ((eight & 0x8080808080808080ull) == 0) {
                for (std::size_t k = 0; k < 8; ++k)
                    dst[used + k] = static_cast<unsigned char>(src[i + k]);
                used += 8;
                i += 8;
                continue;
            }
        }
        // With fewer than eight bytes left, or a non-ASCII byte in the block, bytes go one at a
        // time.
        const auto b = static_cast<unsigned char>(src[i]);
        if (b < 0x80) {
            dst[used++] = b;
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int length = decode_one(bytes, i, cp);
        if (length < 0) {
            dst[used++] = u'?';
            i += static_cast<std::size_t>(-length);
            clean = false;
        } else if (cp >= 0x10000) {
            // Four input bytes yield two units here, so the output never has more units than the
            // input has bytes.
            dst[used++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            dst[used++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            i += static_cast<std::size_t>(length);
        } else {
            dst[used++] = static_cast<char16_t>(cp);
            i += static_cast<std::size_t>(length);
        }
    }
    return used;
}

}  // namespace

bool decode_utf8_to_utf16(std::string_view bytes, std::u16string& out) {
    out.resize(bytes.size());  // never more units than bytes
    bool clean = true;
    // out.data() is written directly; the second resize trims to the count returned.
    out.resize(decode_utf8_units(bytes.data(), bytes.size(), out.data(), clean));
    return clean;
}

std::size_t decode_utf8_to_utf16_in_place(char16_t* buffer, std::size_t source_offset,
                                          std::size_t length, bool& clean) {
    clean = true;
    // Example: offset 10 with length 12 is refused. Empty input also returns 0 with clean true, so
    // the return value alone does not tell a refused call from empty text.
    if (source_offset < length) return 0;  // the output could overrun unread input
    // source_offset counts bytes from the start of the buffer, not units.
    return decode_utf8_units(reinterpret_cast<const char*>(buffer) + source_offset, length, buffer,
                             clean);
}

bool encode_utf16_to_utf8(std::u16string_view units, std::string& out) {
    const std::size_t n = units.size();
    const char16_t* src = units.data();
    std::size_t needed = 0;
    std::size_t i = 0;
    // This pass sizes an upper bound, eight units at a time while blocks are all ASCII.
    for (; i + 8 <= n; i += 8) {
        if (all_ascii8(src + i)) {
            needed += 8;
            continue;
        }
        for (std::size_t k = i; k < i + 8; ++k) needed += utf8_length_of_unit(src[k]);
    }
    for (; i < n; ++i) needed += utf8_length_of_unit(src[i]);
    const std::size_t old_size = out.size();
    out.resize(old_size + needed);
    char* dst = out.data() + old_size;
    bool clean = true;
    for (i = 0; i < n; ++i) {
        // Blocks here start wherever i stands, not on the first pass's boundaries; i += 7 plus the
        // loop's ++i moves past all eight units.
        if (i + 8 <= n && all_ascii8(src + i)) {
            narrow_ascii8(src + i, dst);
            dst += 8;
            i += 7;
            continue;
        }
        const char16_t u = units[i];
        if (u < 0x80) {
            *dst++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *dst++ = static_cast<char>(0xC0 | (u >> 6));
            *dst++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            // Same joining as decode_utf16: D83D DE00 becomes U+1F600, written as F0 9F 98 80, and
            // ++i skips the low half.
            const char32_t cp =
                0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            *dst++ = static_cast<char>(0xF0 | (cp >> 18));
            *dst++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *dst++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *dst++ = static_cast<char>(0x80 | (cp & 0x3F));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            *dst++ = '?';
            clean = false;
        } else {
            *dst++ = static_cast<char>(0xE0 | (u >> 12));
            *dst++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *dst++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    // Trims the surplus from the estimate: a lone surrogate was counted as three bytes but wrote
    // one.
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return clean;
}

std::u16string utf16_units_from_bytes(std::string_view bytes, bool big_endian) {
    // bytes.size() / 2 leaves an odd last byte unread.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // Example bytes 20 AC: big-endian gives 0x20AC, little-endian 0xAC20.
        units[i] =
            static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

void swap_byte_order(std::u16string& units) {
    // 0x20AC becomes 0xAC20; swapping twice restores each unit.
    for (char16_t& u : units) u = static_cast<char16_t>((u >> 8) | (u << 8));
}

}  // namespace zd30::encoding
