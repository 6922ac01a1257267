#include "hwi/ansi_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace zd30 {

namespace {

// Converts with iconv; false when the code set has no converter.
bool convertWithLocale(const std::uint8_t* bytes, std::size_t count, wchar_t* out,
                       std::size_t outChars, std::size_t& written) {
    iconv_t cd = iconv_open("WCHAR_T", nl_langinfo(CODESET));
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    std::size_t inLeft = count;
    char* dest = reinterpret_cast<char*>(out);
    std::size_t destLeft = outChars * sizeof(wchar_t);
    while (inLeft > 0 && destLeft >= sizeof(wchar_t)) {
        if (iconv(cd, &in, &inLeft, &dest, &destLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) break;
        // EILSEQ / EINVAL: take the byte as Latin-1 and go on after it.
        *reinterpret_cast<wchar_t*>(dest) = static_cast<wchar_t>(static_cast<unsigned char>(*in));
        dest += sizeof(wchar_t);
        destLeft -= sizeof(wchar_t);
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    written = (outChars * sizeof(wchar_t) - destLeft) / sizeof(wchar_t);
    return true;
}

}  // namespace

void decodeAnsiText(const std::uint8_t* bytes, std::size_t count, wchar_t* out,
                    std::size_t outChars) {
    if (outChars == 0) return;
    const std::size_t textLength = strnlen(reinterpret_cast<const char*>(bytes), count);
    std::size_t written = 0;
    if (!convertWithLocale(bytes, textLength, out, outChars, written)) {
        for (written = 0; written < textLength && written < outChars; ++written)
            out[written] = static_cast<unsigned char>(bytes[written]);
    }
    for (std::size_t i = written; i < outChars; ++i) out[i] = 0;
    out[outChars - 1] = 0;
}

}  // namespace zd30
