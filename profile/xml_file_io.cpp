// Reading a document from a file in whatever encoding it is in, and writing
// it back in the encoding it declares.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/encoding/charset_table.h"
#include "platform/encoding/text_codec.h"
#include "platform/encoding/unicode_codecs.h"
#include "profile/declared_encoding.h"
#include "profile/file_replacement.h"
#include "profile/xml_document.h"

namespace zd30::profile {
namespace {

namespace enc = zd30::encoding;

struct ByteOrderMark {
    std::string_view bytes;
    uint32_t flag;
    const wchar_t* encoding;
};

// The whole table of marks, in the order they are tried.
constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", kDocBomUtf8, L"UTF-8"},
    {"\xFF\xFE", kDocBomUtf16Le, L"UTF-16LE"},
    {"\xFE\xFF", kDocBomUtf16Be, L"UTF-16BE"},
};
constexpr uint32_t kAnyBom = kDocBomUtf8 | kDocBomUtf16Le | kDocBomUtf16Be;
constexpr const wchar_t* kDocumentEncoding = L"UTF-16";  // what the log calls the text's own form
constexpr const wchar_t* kDefaultEncoding = L"UTF-8";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::wstring Number(std::size_t n) { return NumberText(static_cast<long long>(n)); }

// The charset for an encoding name; an unknown or empty name means the
// locale's code set.
enc::Charset CharsetFor(const std::wstring& name) {
    if (auto known = enc::lookup_charset(AsciiName(name))) return *known;
    return enc::locale_charset();
}

std::string BytesOf(const std::u16string& units) {
    std::string bytes(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

// Converts bytes of `charset` into UTF-16 text; UTF-8 goes straight across.
void DecodeInto(std::string_view bytes, const enc::Charset& charset, std::u16string& text) {
    text.clear();
    if (charset.code_page == enc::kCodePageUtf8) {
        enc::decode_utf8_to_utf16(bytes, text);
        return;
    }
    std::wstring wide;
    if (!enc::decode_text(bytes, charset, wide).ok)
        enc::decode_utf8(bytes, wide);  // no converter for the locale's code set
    enc::encode_utf16(wide, text);
}

// Converts UTF-16 text into bytes of `charset` (not UTF-8: see WriteAsUtf8);
// false when something could not be represented and was replaced.
bool EncodeFrom(const std::u16string& text, const enc::Charset& charset, std::string& bytes) {
    bytes.clear();
    std::wstring wide;
    const bool clean = enc::decode_utf16(text, wide);
    enc::CodecResult result = enc::encode_text(wide, charset, bytes);
    if (!result.ok)
        result = enc::encode_text(wide, enc::Charset{enc::kCodePageUtf8, "UTF-8"}, bytes);
    return clean && !result.lossy;
}

// Encodes `text` as UTF-8 and writes it to `file` a piece at a time, so that
// no second copy of a large document is held. `lossy` tells whether a lone
// surrogate had to become "?", `length` how many bytes were written. False
// when a write failed.
bool WriteAsUtf8(std::u16string_view text, FileReplacement& file, bool& lossy,
                 std::size_t& length) {
    constexpr std::size_t kPieceUnits = 32 * 1024;
    std::string piece;
    lossy = false;
    length = 0;
    while (!text.empty()) {
        std::size_t take = std::min(kPieceUnits, text.size());
        // A surrogate pair is never split between two pieces.
        if (take < text.size() && text[take - 1] >= 0xD800 && text[take - 1] <= 0xDBFF) ++take;
        piece.clear();
        lossy |= !enc::encode_utf16_to_utf8(text.substr(0, take), piece);
        if (!file.Write(piece)) return false;
        length += piece.size();
        text.remove_prefix(take);
    }
    return true;
}

// The bytes of a file as read: in the upper half of the text buffer, where
// UTF-8 can be decoded without a copy, or in a separate string.
struct FileBytes {
    char* data = nullptr;
    std::size_t size = 0;
    bool in_text_buffer = false;
};

// Reads until `wanted` bytes are in or the file ends; returns how many came.
std::size_t ReadUpTo(std::FILE* f, char* out, std::size_t wanted) {
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t n = std::fread(out + got, 1, wanted - got, f);
        if (n == 0) break;
        got += n;
    }
    return got;
}

bool AppendRest(std::FILE* f, std::string& bytes) {
    char buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    return !std::ferror(f);
}

// Reads the whole file. A regular file of known size n is read into the upper
// half of `units`, resized to n units (2n bytes, so the bytes lie at byte
// offset n): n bytes of UTF-8 never make more than n units, so they can be
// decoded there from the front. Anything else (a pipe, a file that grew while
// it was read) goes into `bytes`, and `units` is emptied. False on a read
// error.
bool ReadAll(std::FILE* f, std::u16string& units, std::string& bytes, FileBytes& read) {
    struct stat info {};
    if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto expected = static_cast<std::size_t>(info.st_size);
        units.resize(expected);
        char* upper = reinterpret_cast<char*>(units.data()) + expected;
        const std::size_t got = ReadUpTo(f, upper, expected);
        if (std::ferror(f)) return false;
        const int next = got == expected ? std::fgetc(f) : EOF;
        if (next == EOF) {
            if (std::ferror(f)) return false;
            read = {upper, got, true};
            return true;
        }
        bytes.reserve(got + 1);
        bytes.assign(upper, got);
        bytes.push_back(static_cast<char>(next));
        units.clear();
    }
    if (!AppendRest(f, bytes)) return false;
    read = {bytes.data(), bytes.size(), false};
    return true;
}

// Drops NUL bytes from the `size` bytes at `data` in place; returns how many
// there were and shortens `size` by as much.
std::size_t RemoveNuls(char* data, std::size_t& size) {
    char* const end = data + size;
    if (std::memchr(data, '\0', size) == nullptr) return 0;
    const char* kept = std::remove(data, end, '\0');
    const std::size_t nulls = static_cast<std::size_t>(end - kept);
    size -= nulls;
    return nulls;
}

}  // namespace

void XmlDocument::LogFileError(int error_number) {
    std::wstring message;
    enc::decode_utf8(std::strerror(error_number), message);
    message = message.substr(0, message.find_first_of(L"\r\n"));
    log_.Add(L"file_error", {{L"msg", message}, {L"n", NumberText(error_number)}});
}

bool XmlDocument::LoadFile(const std::filesystem::path& path) {
    log_.Clear();
    text_.clear();
    if (!ReadFileText(path)) {
        // Records that point into the old text must not outlive it.
        index_.Release();
        ResetCursor();
        return false;
    }
    Parse();
    return true;
}

bool XmlDocument::ReadFileText(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        LogFileError(errno);
        return false;
    }
    std::string bytes;
    FileBytes read;
    if (!ReadAll(file.get(), text_, bytes, read)) {
        const int error = errno ? errno : EIO;
        text_.clear();
        LogFileError(error);
        return false;
    }
    if (std::fclose(file.release()) != 0) LogFileError(errno);

    doc_flags_ &= ~kAnyBom;
    const std::string_view all(read.data, read.size);
    const std::string_view head = all.substr(0, kEncodingSearchLength);
    const ByteOrderMark* mark = nullptr;
    for (const ByteOrderMark& m : kByteOrderMarks) {
        if (head.substr(0, m.bytes.size()) == m.bytes) {
            mark = &m;
            break;
        }
    }
    std::string_view body = all;
    std::wstring encoding;
    if (mark != nullptr) {
        doc_flags_ |= mark->flag;
        body.remove_prefix(mark->bytes.size());
        encoding = mark->encoding;
        log_.Add(L"bom");
    }

    if (mark != nullptr && mark->flag != kDocBomUtf8) {
        const bool big_endian = mark->flag == kDocBomUtf16Be;
        std::u16string units = enc::utf16_units_from_bytes(body, big_endian);
        log_.Add(L"read", {{L"encoding", encoding}, {L"length", Number(units.size())}});
        const auto kept = std::remove(units.begin(), units.end(), u'\0');
        const std::size_t nulls = static_cast<std::size_t>(units.end() - kept);
        units.erase(kept, units.end());
        if (nulls) log_.Add(L"nulls_removed", {{L"count", Number(nulls)}});
        if (big_endian) log_.Add(L"endian_swap");
        text_ = std::move(units);
        return true;
    }

    if (mark == nullptr) {
        std::u16string decoded_head;
        enc::decode_utf8_to_utf16(head, decoded_head);
        encoding = DeclaredEncoding(decoded_head);
        if (encoding.empty() && !body.empty() && body.front() == '<') encoding = kDefaultEncoding;
    }
    log_.Add(L"read", {{L"encoding", encoding}, {L"length", Number(body.size())}});
    char* const clean_data = read.data + (all.size() - body.size());
    std::size_t clean_size = body.size();
    const std::size_t nulls = RemoveNuls(clean_data, clean_size);
    if (nulls) log_.Add(L"nulls_removed", {{L"count", Number(nulls)}});
    const std::string_view clean(clean_data, clean_size);
    if (encoding.empty() && enc::is_valid_utf8(clean)) {
        encoding = kDefaultEncoding;
        log_.Add(L"utf8_detection");
        log_.Reset(L"read", L"encoding", encoding);
    }
    const enc::Charset charset = CharsetFor(encoding);
    if (read.in_text_buffer && charset.code_page == enc::kCodePageUtf8) {
        // The common case: UTF-8 decoded where it was read, no copy of the bytes.
        const auto offset =
            static_cast<std::size_t>(clean_data - reinterpret_cast<char*>(text_.data()));
        bool replaced_nothing = true;
        text_.resize(enc::decode_utf8_to_utf16_in_place(text_.data(), offset, clean.size(),
                                                        replaced_nothing));
    } else if (read.in_text_buffer) {
        std::string copy(clean);  // the converters write the text buffer the bytes lie in
        DecodeInto(copy, charset, text_);
    } else {
        DecodeInto(clean, charset, text_);
    }
    log_.Add(L"converted_to",
             {{L"encoding", kDocumentEncoding}, {L"length", Number(text_.size())}});
    return true;
}

bool XmlDocument::SaveFile(const std::filesystem::path& path) {
    log_.Clear();
    // The old file stays untouched until the new one is complete on disk.
    FileReplacement file;
    if (!file.Open(path)) {
        LogFileError(file.error());
        return false;
    }
    std::string_view prefix;  // the byte-order mark, if one is written
    std::string bytes;
    std::wstring encoding;
    if (doc_flags_ & (kDocBomUtf16Le | kDocBomUtf16Be)) {
        const bool big_endian = doc_flags_ & kDocBomUtf16Le ? false : true;
        encoding = big_endian ? L"UTF-16BE" : L"UTF-16LE";
        log_.Add(L"bom");
        std::u16string units = text_;
        if (big_endian) {
            enc::swap_byte_order(units);
            log_.Add(L"endian_swap");
        }
        prefix = big_endian ? "\xFE\xFF" : "\xFF\xFE";
        bytes = BytesOf(units);
    } else {
        if (doc_flags_ & kDocBomUtf8) {
            encoding = kDefaultEncoding;
            prefix = "\xEF\xBB\xBF";
            log_.Add(L"bom");
        } else {
            encoding =
                DeclaredEncoding(std::u16string_view(text_).substr(0, kEncodingSearchLength));
            if (encoding.empty()) encoding = kDefaultEncoding;
        }
        const enc::Charset charset = CharsetFor(encoding);
        if (charset.code_page == enc::kCodePageUtf8) {
            bool lossy = false;
            std::size_t length = 0;
            const bool written = file.Write(prefix) && WriteAsUtf8(text_, file, lossy, length);
            log_.Add(L"converted_from",
                     {{L"encoding", kDocumentEncoding}, {L"length", Number(text_.size())}});
            if (lossy) log_.Add(L"conversion_loss");
            if (!written) {
                LogFileError(file.error());
                return false;
            }
            log_.Add(L"write",
                     {{L"encoding", encoding}, {L"length", Number(prefix.size() + length)}});
            return Commit(file);
        }
        const bool lossy = !EncodeFrom(text_, charset, bytes);
        log_.Add(L"converted_from",
                 {{L"encoding", kDocumentEncoding}, {L"length", Number(text_.size())}});
        if (lossy) log_.Add(L"conversion_loss");
    }
    if (!file.Write(prefix) || !file.Write(bytes)) {
        LogFileError(file.error());
        return false;
    }
    log_.Add(L"write",
             {{L"encoding", encoding}, {L"length", Number(prefix.size() + bytes.size())}});
    return Commit(file);
}

bool XmlDocument::Commit(FileReplacement& file) {
    if (file.Commit()) return true;
    LogFileError(file.error());
    return false;
}

}  // namespace zd30::profile
