#include "platform/encoding/iconv_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/encoding/unicode_codecs.h"

namespace zd30::encoding {
namespace {

constexpr const char* kWideCodeSet = "WCHAR_T";
constexpr std::size_t kChunkBytes = 64 * 1024;

// Owns one iconv descriptor.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// What takes the place of input that the converter cannot convert.
struct Replacement {
    std::size_t unit;  // input bytes of one character
    bool whole_tail;   // an incomplete character at the end is replaced once, as a whole
    // Appends the output bytes that stand for the input character at `at`.
    std::function<void(const char* at, std::string& out)> write;
};

// Runs the whole input through the converter, replacing what fails as
// `replacement` says. Returns whether anything had to be replaced.
bool run_conversion(iconv_t cd, const char* input, std::size_t input_size,
                    const Replacement& replacement, std::string& out) {
    bool lossy = false;
    char* in = const_cast<char*>(input);
    std::size_t in_left = input_size;
    std::vector<char> chunk(kChunkBytes);
    while (true) {
        char* dst = chunk.data();
        std::size_t dst_left = chunk.size();
        const std::size_t rc = in_left ? iconv(cd, &in, &in_left, &dst, &dst_left)
                                       : iconv(cd, nullptr, nullptr, &dst, &dst_left);
        const int err = errno;
        out.append(chunk.data(), chunk.size() - dst_left);
        if (rc != static_cast<std::size_t>(-1)) {
            if (in_left == 0) {
                if (rc > 0) lossy = true;  // irreversible conversions count as loss
                // flush any shift state
                char* fdst = chunk.data();
                std::size_t fleft = chunk.size();
                iconv(cd, nullptr, nullptr, &fdst, &fleft);
                out.append(chunk.data(), chunk.size() - fleft);
                return lossy;
            }
            continue;
        }
        if (err == E2BIG) continue;
        // EILSEQ or EINVAL: replace one input character (or the incomplete tail)
        lossy = true;
        replacement.write(in, out);
        const std::size_t skip = (err == EINVAL && replacement.whole_tail)
                                     ? in_left
                                     : std::min(replacement.unit, in_left);
        in += skip;
        in_left -= skip;
        if (in_left == 0) return lossy;
    }
}

void wide_bytes_to_wide(const std::string& bytes, std::wstring& out) {
    out.resize(bytes.size() / sizeof(wchar_t));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
}

}  // namespace

ConversionResult iconv_to_wide(std::string_view bytes, const std::string& code_set,
                               std::wstring& out, UndefinedByte undefined) {
    out.clear();
    Converter converter(kWideCodeSet, code_set.c_str());
    if (!converter.valid())
        return {false, false, "no converter from " + code_set + ": " + std::strerror(errno)};
    const Replacement replacement{
        1, undefined == UndefinedByte::kQuestionMark, [undefined](const char* at, std::string& to) {
            const wchar_t c = undefined == UndefinedByte::kLatin1
                                  ? static_cast<wchar_t>(static_cast<unsigned char>(*at))
                                  : kReplacementChar;
            to.append(reinterpret_cast<const char*>(&c), sizeof c);
        }};
    std::string wide_bytes;
    const bool lossy =
        run_conversion(converter.get(), bytes.data(), bytes.size(), replacement, wide_bytes);
    wide_bytes_to_wide(wide_bytes, out);
    return {true, lossy, {}};
}

ConversionResult iconv_from_wide(std::wstring_view text, const std::string& code_set,
                                 std::string& out) {
    out.clear();
    Converter converter(code_set.c_str(), kWideCodeSet);
    if (!converter.valid())
        return {false, false, "no converter to " + code_set + ": " + std::strerror(errno)};
    const Replacement replacement{sizeof(wchar_t), true,
                                  [](const char*, std::string& to) { to.push_back('?'); }};
    const bool lossy = run_conversion(converter.get(), reinterpret_cast<const char*>(text.data()),
                                      text.size() * sizeof(wchar_t), replacement, out);
    return {true, lossy, {}};
}

}  // namespace zd30::encoding
