/*
 * Turns a possibly unterminated byte buffer into a bounded, always terminated wide string using
 * the current locale's code set.
 */
#include "platform/encoding/ansi_text.h"

#include <langinfo.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/encoding/iconv_codec.h"

namespace zd30::encoding {

void decode_ansi_text(const std::uint8_t* bytes, std::size_t count, wchar_t* out,
                      std::size_t out_chars) {
    if (out_chars == 0) return;
    const auto* text = reinterpret_cast<const char*>(bytes);
    // strnlen stops at the first zero byte but never reads past count.
    const std::string_view narrow(text, strnlen(text, count));
    std::wstring wide;
    if (!iconv_to_wide(narrow, nl_langinfo(CODESET), wide, UndefinedByte::kLatin1).ok) {
        // No converter for the code set: every byte is its Latin-1 character.
        wide.clear();
        for (char c : narrow) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    // Room for the terminator is kept: with out_chars 4 and six decoded characters, three are
    // copied and out[3] becomes 0.
    const std::size_t kept = std::min(wide.size(), out_chars - 1);
    std::copy_n(wide.data(), kept, out);
    std::fill(out + kept, out + out_chars, L'\0');
}

}  // namespace zd30::encoding
