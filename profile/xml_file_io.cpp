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

std::wstring number(std::size_t n) { return number_text(static_cast<long long>(n)); }

// The charset for an encoding name; an unknown or empty name means the
// locale's code set.
enc::Charset charset_for(const std::wstring& name) {
    if (auto known = enc::lookup_charset(ascii_name(name))) return *known;
    return enc::locale_charset();
}

std::string bytes_of(const std::u16string& units) {
    std::string bytes(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

// Converts bytes of `charset` into UTF-16 text; UTF-8 goes straight across.
void decode_into(std::string_view bytes, const enc::Charset& charset, std::u16string& text) {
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

// Converts UTF-16 text into bytes of `charset` (not UTF-8: see write_as_utf8);
// false when something could not be represented and was replaced.
bool encode_from(const std::u16string& text, const enc::Charset& charset, std::string& bytes) {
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
bool write_as_utf8(std::u16string_view text, FileReplacement& file, bool& lossy,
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
        if (!file.write(piece)) return false;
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
std::size_t read_up_to(std::FILE* f, char* out, std::size_t wanted) {
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t n = std::fread(out + got, 1, wanted - got, f);
        if (n == 0) break;
        got += n;
    }
    return got;
}

bool append_rest(std::FILE* f, std::string& bytes) {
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
bool read_all(std::FILE* f, std::u16string& units, std::string& bytes, FileBytes& read) {
    struct stat info {};
    if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto expected = static_cast<std::size_t>(info.st_size);
        units.resize(expected);
        char* upper = reinterpret_cast<char*>(units.data()) + expected;
        const std::size_t got = read_up_to(f, upper, expected);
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
    if (!append_rest(f, bytes)) return false;
    read = {bytes.data(), bytes.size(), false};
    return true;
}

// Drops NUL bytes from the `size` bytes at `data` in place; returns how many
// there were and shortens `size` by as much.
std::size_t remove_nuls(char* data, std::size_t& size) {
    char* const end = data + size;
    if (std::memchr(data, '\0', size) == nullptr) return 0;
    const char* kept = std::remove(data, end, '\0');
    const std::size_t nulls = static_cast<std::size_t>(end - kept);
    size -= nulls;
    return nulls;
}

}  // namespace

void XmlDocument::log_file_error(int error_number) {
    std::wstring message;
    enc::decode_utf8(std::strerror(error_number), message);
    message = message.substr(0, message.find_first_of(L"\r\n"));
    log_.add(L"file_error", {{L"msg", message}, {L"n", number_text(error_number)}});
    if (file_error_ == 0) file_error_ = error_number;
}

bool XmlDocument::LoadFile(const std::filesystem::path& path) {
    log_.clear();
    file_error_ = 0;
    text_.clear();
    if (!read_file_text(path)) {
        // Records that point into the old text must not outlive it.
        release_index();
        return false;
    }
    parse();
    return true;
}

bool XmlDocument::read_file_text(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        log_file_error(errno);
        return false;
    }
    std::string bytes;
    FileBytes read;
    if (!read_all(file.get(), text_, bytes, read)) {
        const int error = errno ? errno : EIO;
        text_.clear();
        log_file_error(error);
        return false;
    }
    if (std::fclose(file.release()) != 0) log_file_error(errno);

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
        log_.add(L"bom");
    }

    if (mark != nullptr && mark->flag != kDocBomUtf8) {
        const bool big_endian = mark->flag == kDocBomUtf16Be;
        std::u16string units = enc::utf16_units_from_bytes(body, big_endian);
        log_.add(L"read", {{L"encoding", encoding}, {L"length", number(units.size())}});
        const auto kept = std::remove(units.begin(), units.end(), u'\0');
        const std::size_t nulls = static_cast<std::size_t>(units.end() - kept);
        units.erase(kept, units.end());
        if (nulls) log_.add(L"nulls_removed", {{L"count", number(nulls)}});
        if (big_endian) log_.add(L"endian_swap");
        text_ = std::move(units);
        return true;
    }

    if (mark == nullptr) {
        std::u16string decoded_head;
        enc::decode_utf8_to_utf16(head, decoded_head);
        encoding = declared_encoding(decoded_head);
        if (encoding.empty() && !body.empty() && body.front() == '<') encoding = kDefaultEncoding;
    }
    log_.add(L"read", {{L"encoding", encoding}, {L"length", number(body.size())}});
    char* const clean_data = read.data + (all.size() - body.size());
    std::size_t clean_size = body.size();
    const std::size_t nulls = remove_nuls(clean_data, clean_size);
    if (nulls) log_.add(L"nulls_removed", {{L"count", number(nulls)}});
    const std::string_view clean(clean_data, clean_size);
    if (encoding.empty() && enc::is_valid_utf8(clean)) {
        encoding = kDefaultEncoding;
        log_.add(L"utf8_detection");
        log_.reset(L"read", L"encoding", encoding);
    }
    const enc::Charset charset = charset_for(encoding);
    if (read.in_text_buffer && charset.code_page == enc::kCodePageUtf8) {
        // The common case: UTF-8 decoded where it was read, no copy of the bytes.
        const auto offset =
            static_cast<std::size_t>(clean_data - reinterpret_cast<char*>(text_.data()));
        bool replaced_nothing = true;
        text_.resize(enc::decode_utf8_to_utf16_in_place(text_.data(), offset, clean.size(),
                                                        replaced_nothing));
    } else if (read.in_text_buffer) {
        std::string copy(clean);  // the converters write the text buffer the bytes lie in
        decode_into(copy, charset, text_);
    } else {
        decode_into(clean, charset, text_);
    }
    log_.add(L"converted_to",
             {{L"encoding", kDocumentEncoding}, {L"length", number(text_.size())}});
    return true;
}

bool XmlDocument::SaveFile(const std::filesystem::path& path) {
    log_.clear();
    file_error_ = 0;
    // The old file stays untouched until the new one is complete on disk.
    FileReplacement file;
    if (!file.open(path)) {
        log_file_error(file.error());
        return false;
    }
    std::string_view prefix;  // the byte-order mark, if one is written
    std::string bytes;
    std::wstring encoding;
    if (doc_flags_ & (kDocBomUtf16Le | kDocBomUtf16Be)) {
        const bool big_endian = doc_flags_ & kDocBomUtf16Le ? false : true;
        encoding = big_endian ? L"UTF-16BE" : L"UTF-16LE";
        log_.add(L"bom");
        std::u16string units = text_;
        if (big_endian) {
            enc::swap_byte_order(units);
            log_.add(L"endian_swap");
        }
        prefix = big_endian ? "\xFE\xFF" : "\xFF\xFE";
        bytes = bytes_of(units);
    } else {
        if (doc_flags_ & kDocBomUtf8) {
            encoding = kDefaultEncoding;
            prefix = "\xEF\xBB\xBF";
            log_.add(L"bom");
        } else {
            encoding =
                declared_encoding(std::u16string_view(text_).substr(0, kEncodingSearchLength));
            if (encoding.empty()) encoding = kDefaultEncoding;
        }
        const enc::Charset charset = charset_for(encoding);
        if (charset.code_page == enc::kCodePageUtf8) {
            bool lossy = false;
            std::size_t length = 0;
            const bool written = file.write(prefix) && write_as_utf8(text_, file, lossy, length);
            log_.add(L"converted_from",
                     {{L"encoding", kDocumentEncoding}, {L"length", number(text_.size())}});
            if (lossy) log_.add(L"conversion_loss");
            if (!written) {
                log_file_error(file.error());
                return false;
            }
            log_.add(L"write",
                     {{L"encoding", encoding}, {L"length", number(prefix.size() + length)}});
            return commit(file);
        }
        const bool lossy = !encode_from(text_, charset, bytes);
        log_.add(L"converted_from",
                 {{L"encoding", kDocumentEncoding}, {L"length", number(text_.size())}});
        if (lossy) log_.add(L"conversion_loss");
    }
    if (!file.write(prefix) || !file.write(bytes)) {
        log_file_error(file.error());
        return false;
    }
    log_.add(L"write",
             {{L"encoding", encoding}, {L"length", number(prefix.size() + bytes.size())}});
    return commit(file);
}

bool XmlDocument::commit(FileReplacement& file) {
    if (file.commit()) return true;
    log_file_error(file.error());
    return false;
}

}  // namespace zd30::profile
