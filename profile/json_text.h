#pragma once
// JSON text in and out, with nlohmann::json doing the reading and the
// escaping. Reading names the place of the first problem as a JSON pointer;
// writing lays a document out so that it reads and diffs well.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zd30::profile {

// Objects keep their members in the order they were written or read.
using Json = nlohmann::ordered_json;

// What is wrong with a document, and where: `pointer` is the JSON pointer
// (RFC 6901) of the value concerned, empty for the document itself.
struct JsonProblem {
    std::string pointer;
    std::string message;
};

// "pointer: message", or the message alone for the document itself.
std::string problem_line(const JsonProblem& problem);

// `at` extended by one member name or array index, escaped as a JSON
// pointer token ("~" as "~0", "/" as "~1").
std::string pointer_to(const std::string& at, std::string_view member);
std::string pointer_to(const std::string& at, std::size_t index);

// Objects nest no deeper than this in any profile; a document that does is
// refused while it is read, before it can take unbounded memory or stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses `text` into `out`. False, with `problem` set, when the text is no
// JSON (the pointer of the value being read and nlohmann's description with
// its line and column), when an object names a member twice, or when
// containers nest deeper than kMaxJsonDepth.
bool parse_json(std::string_view text, Json& out, JsonProblem& problem);

// `doc` as text: two spaces of indentation, and every object or array whose
// one-line form fits within 100 columns on one line. Strings are UTF-8
// (nothing escaped beyond what JSON requires). Ends with a line break.
std::string format_json(const Json& doc);

// `value` on one line, members separated by ", " and names by ": ".
std::string one_line_json(const Json& value);

}  // namespace zd30::profile
