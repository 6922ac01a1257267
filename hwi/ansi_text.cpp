/*
 * Decodes a fixed-size byte field of locale-encoded text into a zero-terminated wide string.
 * decode_ansi_text cuts the field at its first zero byte, converts it with iconv from the current
 * locale's code set, falls back to one character per byte when no converter exists, and zero-fills
 * the rest of the output.
 */
#include "hwi/ansi_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace zd30 {

namespace {

// Converts with iconv; false when the code set has no converter.
bool convert_with_locale(const std::uint8_t* bytes, std::size_t count, wchar_t* out,
                         std::size_t out_chars, std::size_t& written) {
    iconv_t cd = iconv_open("WCHAR_T", nl_langinfo(CODESET));
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    std::size_t in_left = count;
    char* dest = reinterpret_cast<char*>(out);
    std::size_t dest_left = out_chars * sizeof(wchar_t);
    while (in_left > 0 && dest_left >= sizeof(wchar_t)) {
        // A result other than -1 means the rest of the input converted; E2BIG means the output is
        // full, so what fits is kept.
        if (iconv(cd, &in, &in_left, &dest, &dest_left) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) break;
        // EILSEQ / EINVAL: take the byte as Latin-1 and go on after it.
        *reinterpret_cast<wchar_t*>(dest) = static_cast<wchar_t>(static_cast<unsigned char>(*in));
        dest += sizeof(wchar_t);
        dest_left -= sizeof(wchar_t);
        ++in;
        --in_left;
    }
    iconv_close(cd);
    // Whole wide characters produced, from the output bytes used: with a 4-byte wchar_t, out_chars
    // 8 and 12 bytes left give 5.
    written = (out_chars * sizeof(wchar_t) - dest_left) / sizeof(wchar_t);
    return true;
}

}  // namespace

void decode_ansi_text(const std::uint8_t* bytes, std::size_t count, wchar_t* out,
                      std::size_t out_chars) {
    if (out_chars == 0) return;
    // strnlen never reads past count, so a field with no zero byte is taken whole.
    const std::size_t text_length = strnlen(reinterpret_cast<const char*>(bytes), count);
    std::size_t written = 0;
    if (!convert_with_locale(bytes, text_length, out, out_chars, written)) {
        for (written = 0; written < text_length && written < out_chars; ++written)
            out[written] = static_cast<unsigned char>(bytes[written]);
    }
    for (std::size_t i = written; i < out_chars; ++i) out[i] = 0;
    // The last slot is zeroed even after a full conversion, so text that fills out_chars loses its
    // final character.
    out[out_chars - 1] = 0;
}

}  // namespace zd30
