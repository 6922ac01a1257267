/*
 * Resolves a charset name to a code page and an iconv name, trying a fixed alias table first and
 * iconv itself second, and reports the locale's code set through the same lookup. Names are
 * compared with ASCII-only case folding, so "UTF-8" and "utf-8" find the same row, while a name
 * only iconv accepts comes back with kCodePageIconvOnly and its spelling unchanged.
 */
#include "platform/encoding/charset_table.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace zd30::encoding {
namespace {

// One alias: the name as a document writes it, in lower case, its code page, and the name iconv
// opens it by.
struct CharsetRow {
    std::string_view name;
    int code_page;
    std::string_view iconv_name;
};

// Well-known names and their aliases. Names iconv knows but this table lacks
// are still accepted (see lookup_charset).
constexpr std::array kCharsetRows = {
    CharsetRow{"utf-8", kCodePageUtf8, "UTF-8"},
    CharsetRow{"utf8", kCodePageUtf8, "UTF-8"},
    CharsetRow{"unicode-1-1-utf-8", kCodePageUtf8, "UTF-8"},
    CharsetRow{"utf-16", kCodePageUtf16Le, "UTF-16LE"},
    CharsetRow{"utf-16le", kCodePageUtf16Le, "UTF-16LE"},
    CharsetRow{"ucs-2", kCodePageUtf16Le, "UTF-16LE"},
    CharsetRow{"unicode", kCodePageUtf16Le, "UTF-16LE"},
    CharsetRow{"utf-16be", kCodePageUtf16Be, "UTF-16BE"},
    CharsetRow{"unicodefffe", kCodePageUtf16Be, "UTF-16BE"},
    CharsetRow{"utf-32", kCodePageUtf32Le, "UTF-32LE"},
    CharsetRow{"utf-32le", kCodePageUtf32Le, "UTF-32LE"},
    CharsetRow{"utf-7", kCodePageUtf7, "UTF-7"},
    CharsetRow{"unicode-1-1-utf-7", kCodePageUtf7, "UTF-7"},
    CharsetRow{"us-ascii", 20127, "ASCII"},
    CharsetRow{"ascii", 20127, "ASCII"},
    CharsetRow{"iso-8859-1", 28591, "ISO-8859-1"},
    CharsetRow{"latin1", 28591, "ISO-8859-1"},
    CharsetRow{"iso-8859-2", 28592, "ISO-8859-2"},
    CharsetRow{"iso-8859-5", 28595, "ISO-8859-5"},
    CharsetRow{"iso-8859-7", 28597, "ISO-8859-7"},
    CharsetRow{"iso-8859-15", 28605, "ISO-8859-15"},
    CharsetRow{"windows-1250", 1250, "CP1250"},
    CharsetRow{"windows-1251", 1251, "CP1251"},
    CharsetRow{"windows-1252", 1252, "CP1252"},
    CharsetRow{"windows-1253", 1253, "CP1253"},
    CharsetRow{"windows-1254", 1254, "CP1254"},
    CharsetRow{"windows-1255", 1255, "CP1255"},
    CharsetRow{"windows-1256", 1256, "CP1256"},
    CharsetRow{"windows-1257", 1257, "CP1257"},
    CharsetRow{"windows-1258", 1258, "CP1258"},
    CharsetRow{"gb2312", 936, "GBK"},
    CharsetRow{"gbk", 936, "GBK"},
    CharsetRow{"cp936", 936, "GBK"},
    CharsetRow{"gb18030", 54936, "GB18030"},
    CharsetRow{"big5", 950, "BIG5"},
    CharsetRow{"shift_jis", 932, "SHIFT_JIS"},
    CharsetRow{"sjis", 932, "SHIFT_JIS"},
    CharsetRow{"euc-jp", 51932, "EUC-JP"},
    CharsetRow{"euc-kr", 51949, "EUC-KR"},
    CharsetRow{"koi8-r", 20866, "KOI8-R"},
    CharsetRow{"koi8-u", 21866, "KOI8-U"},
};

// Only A to Z are folded, so other bytes compare exactly and the result does not depend on the
// locale, unlike tolower.
char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return fold_ascii(x) == fold_ascii(y);
           });
}

bool iconv_knows(const std::string& name) {
    // A trial converter to WCHAR_T, the same target the wide decoders open; it is closed at once,
    // so the check holds no descriptor.
    iconv_t cd = iconv_open("WCHAR_T", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

}  // namespace

std::optional<Charset> lookup_charset(std::string_view name) {
    // Rejecting empty and over-long names first bounds the work and the name handed to iconv.
    if (name.empty() || name.size() > kMaxCharsetNameLength) return std::nullopt;
    for (const CharsetRow& row : kCharsetRows) {
        if (equals_ignoring_ascii_case(row.name, name))
            return Charset{row.code_page, std::string(row.iconv_name)};
    }
    std::string iconv_name(name);
    // An embedded zero would cut the name short at c_str(), and '/' would let option suffixes such
    // as //TRANSLIT into the iconv name, so both are refused rather than tried.
    if (iconv_name.find('\0') != std::string::npos || iconv_name.find('/') != std::string::npos)
        return std::nullopt;
    if (!iconv_knows(iconv_name)) return std::nullopt;
    return Charset{kCodePageIconvOnly, iconv_name};
}

Charset locale_charset() {
    std::string code_set;
    if (locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        // Copied into a std::string before freelocale, since the returned text belongs to the
        // locale object.
        code_set = nl_langinfo_l(CODESET, loc);
        freelocale(loc);
    } else {
        // Without a locale from the environment, the process's current locale is used.
        code_set = nl_langinfo(CODESET);
    }
    if (code_set.empty()) code_set = "ASCII";
    if (auto known = lookup_charset(code_set)) return *known;
    // A code set that neither the table nor iconv knows is still returned under its own name, so
    // the result is never empty; opening a converter with it may then fail.
    return Charset{kCodePageIconvOnly, code_set};
}

}  // namespace zd30::encoding
