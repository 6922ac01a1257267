/*
 * Converts wide text to UTF-8 one wchar_t at a time. Each unit is taken as a code point, checked,
 * and then written as one to four bytes, so the output order follows the input order.
 */
#include "cli/utf8_text.h"

namespace zd30::cli {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A Unicode scalar is below 0x110000 and outside the surrogate range 0xD800 to 0xDFFF.
bool is_scalar(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

void append(std::string& out, char32_t c) {
    if (!is_scalar(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 gives 0xC0|(0xE9>>6)=0xC3, and then 0x80|(0xE9&0x3F)=0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string to_utf8(std::wstring_view text) {
    std::string out;
    // Each unit gives at least one byte, so the input size is a lower bound on the output size.
    out.reserve(text.size());
    for (wchar_t c : text) append(out, static_cast<char32_t>(c));
    return out;
}

}  // namespace zd30::cli
