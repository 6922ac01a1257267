#include "profile/json_text.h"

#include <unordered_set>
#include <vector>

namespace zd30::profile {
namespace {

constexpr std::size_t kLineWidth = 100;
constexpr std::size_t kIndent = 2;

// Builds the document from nlohmann's reader events while keeping the
// pointer of the value being read, so that a problem can be placed.
class TrackingReader : public nlohmann::json_sax<Json> {
public:
    explicit TrackingReader(Json& root) : root_(root) {}

    const JsonProblem& problem() const { return problem_; }

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    // JSON text holds no binary values; only the binary formats give them.
    bool binary(binary_t&) override { return fail("holds a binary value"); }

    bool start_object(std::size_t) override { return open(Json::object(), false); }
    bool start_array(std::size_t) override { return open(Json::array(), true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        Frame& frame = frames_.back();
        frame.key = name;
        frame.key_open = true;
        if (!frame.names.insert(name).second) {
            return fail("the member \"" + name + "\" appears twice in one object");
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // nlohmann's text starts with its exception's id in brackets.
        std::string message = error.what();
        const std::size_t id_end = message.find("] ");
        if (message.starts_with("[") && id_end != std::string::npos) message.erase(0, id_end + 2);
        return fail(message);
    }

private:
    struct Frame {
        Json* value = nullptr;
        bool array = false;
        std::size_t index = 0;  // array: the element being read
        std::string key;        // object: the member being read, while key_open
        bool key_open = false;
        std::unordered_set<std::string> names;
    };

    std::string pointer() const {
        std::string at;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                at = pointer_to(at, frame.index);
            } else if (frame.key_open) {
                at = pointer_to(at, frame.key);
            }
        }
        return at;
    }

    bool fail(std::string message) {
        problem_ = {pointer(), std::move(message)};
        return false;
    }

    // Puts `value` where the reader stands; the element is then complete.
    Json* place(Json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        Json* placed = nullptr;
        if (frame.array) {
            frame.value->push_back(std::move(value));
            placed = &frame.value->back();
        } else {
            // Appended as it stands: the member was checked to be new, and an
            // object's own lookup would make many members cost quadratic time.
            auto& members = frame.value->get_ref<Json::object_t&>();
            members.Json::object_t::Container::emplace_back(frame.key, std::move(value));
            placed = &members.back().second;
        }
        return placed;
    }

    void complete() {
        if (frames_.empty()) return;
        Frame& frame = frames_.back();
        if (frame.array) {
            ++frame.index;
        } else {
            frame.key_open = false;
        }
    }

    bool add(Json&& value) {
        place(std::move(value));
        complete();
        return true;
    }

    bool open(Json&& container, bool array) {
        if (frames_.size() >= kMaxJsonDepth) {
            return fail("nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        Json* placed = place(std::move(container));
        Frame frame;
        frame.value = placed;
        frame.array = array;
        frames_.push_back(std::move(frame));
        return true;
    }

    bool close() {
        frames_.pop_back();
        complete();
        return true;
    }

    Json& root_;
    std::vector<Frame> frames_;
    JsonProblem problem_;
};

std::string scalar_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

// Appends the one-line form of `value` to `out`; stops early, returning
// false, once `out` is longer than `limit`.
bool append_one_line(const Json& value, std::string& out, std::size_t limit) {
    if (!value.is_structured()) {
        out += scalar_text(value);
        return out.size() <= limit;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (object) out += scalar_text(Json(it.key())) + ": ";
        if (!append_one_line(it.value(), out, limit)) return false;
    }
    out += object ? '}' : ']';
    return out.size() <= limit;
}

// Appends `value` at `indent`; the line began at `line_start` of `out`, and
// `after` more characters (a comma) follow it there.
void append_formatted(const Json& value, std::size_t indent, std::size_t line_start,
                      std::size_t after, std::string& out) {
    // Columns the line takes besides the value: indentation, member name, comma.
    const std::size_t used = out.size() - line_start + after;
    if (!value.is_structured() || value.empty()) {
        append_one_line(value, out, std::string::npos);
        return;
    }
    std::string one_line;
    if (append_one_line(value, one_line, used < kLineWidth ? kLineWidth - used : 0)) {
        out += one_line;
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    const std::string inner(indent + kIndent, ' ');
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::size_t start = out.size();
        out += inner;
        if (object) out += scalar_text(Json(it.key())) + ": ";
        const bool more = std::next(it) != value.end();
        append_formatted(it.value(), indent + kIndent, start, more ? 1 : 0, out);
        if (more) out += ',';
        out += '\n';
    }
    out.append(indent, ' ');
    out += object ? '}' : ']';
}

}  // namespace

std::string problem_line(const JsonProblem& problem) {
    return problem.pointer.empty() ? problem.message : problem.pointer + ": " + problem.message;
}

std::string pointer_to(const std::string& at, std::string_view member) {
    std::string token;
    for (char c : member) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return at + "/" + token;
}

std::string pointer_to(const std::string& at, std::size_t index) {
    return at + "/" + std::to_string(index);
}

bool parse_json(std::string_view text, Json& out, JsonProblem& problem) {
    Json root;
    TrackingReader reader(root);
    if (!Json::sax_parse(text, &reader)) {
        problem = reader.problem();
        return false;
    }
    out = std::move(root);
    return true;
}

std::string format_json(const Json& doc) {
    std::string out;
    append_formatted(doc, 0, 0, 0, out);
    out += '\n';
    return out;
}

std::string one_line_json(const Json& value) {
    std::string out;
    append_one_line(value, out, std::string::npos);
    return out;
}

}  // namespace zd30::profile
