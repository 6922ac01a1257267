#pragma once
// One entry point for turning bytes of a named encoding into wide text and
// back, whichever converter handles the encoding.

#include <string>
#include <string_view>

#include "platform/encoding/charset_table.h"

namespace zd30::encoding {

struct CodecResult {
    bool ok = false;     // false: no converter for the charset (see error)
    bool lossy = false;  // something became "?" on the way
    std::string error;
};

// Decodes `bytes` of `charset` into `out` (replacing it).
CodecResult decode_text(std::string_view bytes, const Charset& charset, std::wstring& out);

// Encodes `text` into `charset`, replacing `out`.
CodecResult encode_text(std::wstring_view text, const Charset& charset, std::string& out);

}  // namespace zd30::encoding
