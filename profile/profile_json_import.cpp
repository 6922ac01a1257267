// Reading a configuration from its JSON form (profile_json.h). Every value is
// checked where it stands; the first problem ends the reading.
#include <cmath>
#include <cstdint>
#include <limits>

#include "hwi/device_types.h"
#include "model/action_codes.h"
#include "model/default_keymap.h"
#include "model/key_names.h"
#include "model/keyboard_layout.h"
#include "platform/encoding/unicode_codecs.h"
#include "profile/key_name_index.h"
#include "profile/profile_format.h"
#include "profile/profile_json.h"
#include "profile/profile_json_names.h"
#include "profile/sequence_step.h"

namespace zd30::profile {
namespace {

using model::ItemList;
using Form = SequenceStep::Form;

// Thrown at the first problem; caught in profile_from_json.
struct Refusal {
    // The JSON pointer to the offending value, and the message for it.
    JsonProblem problem;
};

// Marked noreturn, so a function such as read_variant may end with a call to it and need no return
// after it.
[[noreturn]] void refuse(const std::string& at, std::string message) {
    throw Refusal{{at, std::move(message)}};
}

// The value as one line of JSON, quoted in messages as it stood in the document.
std::string shown(const Json& value) { return one_line_json(value); }

// The text as a JSON string literal, so quotes and escapes show as they would in the document.
std::string in_quotes(std::string_view text) { return one_line_json(Json(text)); }

// The members of one object of the document, and where it stands.
class Members {
public:
    // Refuses anything but an object; `what` names it in messages ("a key").
    Members(const Json& value, std::string at, std::string_view what)
        : value_(value), at_(std::move(at)), what_(what) {
        // Only objects pass, so every later find, need and only works on an object.
        if (!value.is_object()) refuse(at_, shown(value) + " is not an object (" + what_ + ")");
    }

    const std::string& at() const { return at_; }
    // The pointer of the member `name` inside this object.
    std::string at(std::string_view name) const { return pointer_to(at_, name); }

    // The member `name`, or null.
    const Json* find(std::string_view name) const {
        const auto found = value_.find(name);
        return found == value_.end() ? nullptr : &*found;
    }

    // The member `name`; refuses a document without it.
    const Json& need(std::string_view name) const {
        const Json* member = find(name);
        if (member == nullptr) refuse(at(name), "missing");
        return *member;
    }

    // Refuses the first member that is not one of `known`.
    void only(std::initializer_list<std::string_view> known) const {
        // Members are checked in the Json's own iteration order. The message lists the allowed
        // names in the order `known` gives them.
        for (auto it = value_.begin(); it != value_.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            std::string list;
            for (std::string_view name : known)
                list += (list.empty() ? "" : ", ") + std::string(name);
            refuse(at(it.key()), "is not a member of " + what_ + " (" + list + ")");
        }
    }

private:
    // A reference: a Members must not outlive the Json value it was made from.
    const Json& value_;
    std::string at_;
    std::string what_;
};

int32_t read_int32(const Json& value, const std::string& at) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // JSON has one kind of number: 3.0 is as whole as 3.
    const bool is_float = value.is_number_float();
    const double number = is_float ? value.get<double>() : 0.0;
    // A non-number gives is_float false, so the trunc test is skipped and the non-number is
    // refused. A float such as 3.5 is refused, while 3.0 passes.
    if (!value.is_number() || (is_float && std::trunc(number) != number)) {
        refuse(at, shown(value) + " is not an integer");
    }
    // Each storage form is checked in its own type. An unsigned value needs only the upper bound,
    // so 2147483648 is refused, while -2147483648 fits as signed or as a float.
    const bool fits =
        is_float ? number >= static_cast<double>(kMin) && number <= static_cast<double>(kMax)
        : value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t{kMax}
                                     : value.get<int64_t>() >= kMin && value.get<int64_t>() <= kMax;
    if (!fits) {
        refuse(at, shown(value) + " is outside the range a profile keeps (" + std::to_string(kMin) +
                       ".." + std::to_string(kMax) + ")");
    }
    // An unsigned value has already been checked against kMax, so reading it as int64_t keeps its
    // value.
    return is_float ? static_cast<int32_t>(number) : static_cast<int32_t>(value.get<int64_t>());
}

const std::string& read_utf8(const Json& value, const std::string& at) {
    if (!value.is_string()) refuse(at, shown(value) + " is not a string");
    // The reference points into the document and stays valid as long as it does.
    return value.get_ref<const std::string&>();
}

// A text for the configuration. A profile file cannot keep a NUL character
// (reading one drops it), so none is taken.
std::wstring read_text(const Json& value, const std::string& at) {
    const std::string& text = read_utf8(value, at);
    // The check runs on the UTF-8 bytes before they are converted to a wide string.
    if (text.find('\0') != std::string::npos) {
        refuse(at, "holds a NUL character, which a profile cannot keep");
    }
    return encoding::from_utf8(text);
}

bool read_bool(const Json& value, const std::string& at) {
    // Only JSON true and false are accepted; the numbers 0 and 1 are refused.
    if (!value.is_boolean()) refuse(at, shown(value) + " is not true or false");
    return value.get<bool>();
}

const Json& read_array(const Json& value, const std::string& at, std::string_view what) {
    if (!value.is_array())
        refuse(at, shown(value) + " is not an array (" + std::string(what) + ")");
    // Returns the value so callers can check it and index it in one expression.
    return value;
}

// An array of exactly `count` elements.
const Json& read_array_of(const Json& value, const std::string& at, std::size_t count,
                          std::string_view what) {
    read_array(value, at, what);
    // The count must match exactly. For example, 67 backlight entries give "holds 67 keys, not
    // 68".
    if (value.size() != count) {
        refuse(at, "holds " + std::to_string(value.size()) + " " + std::string(what) + ", not " +
                       std::to_string(count));
    }
    return value;
}

// Walks the document from the top, handing each read_ function the value and its pointer, so a
// refusal names the exact place. Results are written straight into content.config.
// profile_from_json resets it first, so whatever the document leaves out keeps a fresh
// configuration's value.
class Reader {
public:
    explicit Reader(const KeyNameIndex& names) : names_(names) {}

    // How the texts of a list read: names of sequences (a library) or steps.
    enum class Entries { kNamed, kSteps };

    void read(const Json& doc, ProfileContent& content) const {
        const Members top(doc, "", "the document");
        // The format is checked before unknown members are, so a document of another format is
        // refused for its format.
        read_format(top);
        top.only({json::kFormat, json::kVersion, json::kVariant, json::kPredefined,
                  json::kBacklight, json::kLayers});
        content.device_type = read_variant(top.need(json::kVariant), top.at(json::kVariant));
        model::Configuration& config = content.config;
        read_predefined(top, config);
        // Backlight is optional; without it the fresh configuration's table stays. Variant and
        // layers must be present.
        if (const Json* backlight = top.find(json::kBacklight)) {
            read_backlight(*backlight, top.at(json::kBacklight), config.backlight);
        }
        read_layers(top.need(json::kLayers), top.at(json::kLayers), config);
    }

private:
    static void read_format(const Members& top) {
        const Json& format = top.need(json::kFormat);
        // The whole Json value is compared, so the format must be exactly the expected string, and
        // the version exactly the expected number.
        if (format != json::kFormatName) {
            refuse(top.at(json::kFormat),
                   shown(format) + " is not " + in_quotes(json::kFormatName));
        }
        const Json& version = top.need(json::kVersion);
        if (version != json::kFormatVersion) {
            refuse(top.at(json::kVersion), shown(version) +
                                               " is not a version this program reads (" +
                                               std::to_string(json::kFormatVersion) + ")");
        }
    }

    static int read_variant(const Json& value, const std::string& at) {
        const std::string& name = read_utf8(value, at);
        std::string known;
        for (const DeviceTypeInfo& row : kDeviceTypes) {
            if (row.variant_name == name) return row.device_type;
            // The list of known names grows as rows are passed, so when no row matches it names
            // every variant.
            known += (known.empty() ? "" : ", ") + std::string(row.variant_name);
        }
        refuse(at, in_quotes(name) + " is not a variant (" + known + ")");
    }

    void read_predefined(const Members& top, model::Configuration& config) const {
        const Json* predefined = top.find(json::kPredefined);
        // A missing "predefined" member is read as an empty object, so every library is still
        // reset below.
        const Json empty = Json::object();
        const Members libraries(predefined ? *predefined : empty, top.at(json::kPredefined),
                                "the predefined lists");
        libraries.only({json::kCombo, json::kMacro, json::kEmulation});
        for (const json::PredefinedName& library : json::kPredefinedNames) {
            ItemList& list = model::predefined_list(config, library.list);
            list = ItemList{};
            // read_list replaces the whole list, so library.view stays only for a library the
            // document leaves out.
            list.size_of_view = library.view;
            if (const Json* value = libraries.find(library.name)) {
                read_list(*value, libraries.at(library.name), Entries::kNamed, 0, list);
            }
        }
    }

    static model::BacklightColour read_colour(const Json& value, const std::string& at) {
        // The array form takes any int32 channels, which is how the export writes a colour that
        // does not fit in 0..255.
        if (value.is_array()) {
            read_array_of(value, at, 3, "numbers (red, green, blue)");
            return {read_int32(value[0], pointer_to(at, 0)),
                    read_int32(value[1], pointer_to(at, 1)),
                    read_int32(value[2], pointer_to(at, 2))};
        }
        const std::string& text = read_utf8(value, at);
        // The string form must be exactly seven characters: the mark, then six hex digits in
        // either case. Each pair is parsed in base 16, so "#ff0010" gives 255, 0, 16.
        const bool hex = text.size() == 7 && text[0] == json::kColourMark &&
                         text.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos;
        if (!hex) refuse(at, in_quotes(text) + " is not a colour \"#RRGGBB\"");
        const auto channel = [&text](std::size_t first) {
            return static_cast<int32_t>(std::stoi(text.substr(first, 2), nullptr, 16));
        };
        return {channel(1), channel(3), channel(5)};
    }

    static void read_backlight(const Json& value, const std::string& at,
                               model::BacklightTable& backlight) {
        read_array_of(value, at, model::kKeyCount, "keys");
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Members entry(value[i], pointer_to(at, i), "a backlight entry");
            entry.only({json::kKey, json::kCaption, json::kColour});
            // Entry i must be key i + kFirstKey. The colour is stored under that key number, the
            // same index the export read it from.
            const int key = read_key_identity(entry, static_cast<int>(i) + model::kFirstKey);
            backlight.entries[static_cast<std::size_t>(key)] =
                read_colour(entry.need(json::kColour), entry.at(json::kColour));
        }
    }

    // Checks that the object stands for key `key` ("key", and "caption" when
    // given); returns the key.
    static int read_key_identity(const Members& members, int key) {
        const int32_t given = read_int32(members.need(json::kKey), members.at(json::kKey));
        // Keys are identified by position as well as by number. For example, element 0 must say
        // key 1, and element 1 key 2.
        if (given != key) {
            refuse(members.at(json::kKey), std::to_string(given) + " stands where key " +
                                               std::to_string(key) +
                                               " belongs (keys come in the order 1..68)");
        }
        // The caption is optional, but when given it must equal the layout's caption in UTF-8
        // exactly.
        if (const Json* caption = members.find(json::kCaption)) {
            const std::string expected = encoding::to_utf8(model::key_layout(key)->caption);
            if (read_utf8(*caption, members.at(json::kCaption)) != expected) {
                refuse(members.at(json::kCaption), shown(*caption) + " is not the caption of key " +
                                                       std::to_string(key) + " (" +
                                                       in_quotes(expected) + ")");
            }
        }
        return key;
    }

    void read_layers(const Json& value, const std::string& at, model::Configuration& config) const {
        read_array_of(value, at, model::kLayerCount, "layers");
        for (std::size_t layer = 0; layer < value.size(); ++layer) {
            const Members members(value[layer], pointer_to(at, layer), "a layer");
            members.only({json::kLayer, json::kKeys});
            const int32_t given = read_int32(members.need(json::kLayer), members.at(json::kLayer));
            // The "layer" member must equal the array index: the third element must say 2.
            if (given != static_cast<int32_t>(layer)) {
                refuse(members.at(json::kLayer), std::to_string(given) + " stands where layer " +
                                                     std::to_string(layer) +
                                                     " belongs (layers come in the order 0..5)");
            }
            const Json& keys = read_array_of(members.need(json::kKeys), members.at(json::kKeys),
                                             model::kKeyCount, "keys");
            for (std::size_t i = 0; i < keys.size(); ++i) {
                // The key number is derived from the position, and read_key_identity checks it
                // against the element's own "key".
                read_key(keys[i], pointer_to(members.at(json::kKeys), i),
                         static_cast<int>(i) + model::kFirstKey, static_cast<int>(layer), config);
            }
        }
    }

    void read_key(const Json& value, const std::string& at, int key, int layer,
                  model::Configuration& config) const {
        const Members members(value, at, "a key");
        members.only(
            {json::kKey, json::kCaption, json::kKind, json::kCode, json::kName, json::kSequence});
        read_key_identity(members, key);
        const std::string& kind_name =
            read_utf8(members.need(json::kKind), members.at(json::kKind));
        // A negative result means the name is no kind.
        const int kind = json::kind_of_json_name(kind_name);
        if (kind < 0) refuse(members.at(json::kKind), in_quotes(kind_name) + " is not a kind");
        const auto slot = static_cast<std::size_t>(model::slot_index(key, layer));
        config.kinds[slot] = kind;
        // The kind is read first because looking a code up by name checks it against the kind.
        config.codes[slot] = read_code(members, kind);
        // Without a sequence member, the slot keeps the fresh configuration's sequence.
        if (const Json* sequence = members.find(json::kSequence)) {
            read_list(*sequence, members.at(json::kSequence), Entries::kSteps, 0,
                      config.sequences[slot]);
        }
    }

    // The code: "code" as given, checked against "name" when both are given;
    // found by "name" alone when that names one code of the kind.
    int read_code(const Members& members, int kind) const {
        const Json* code_value = members.find(json::kCode);
        const Json* name_value = members.find(json::kName);
        // Without "code" or "name" the slot gets kCodeNone. A code given alone is taken as it is,
        // without checking it against the kind.
        const int32_t code =
            code_value ? read_int32(*code_value, members.at(json::kCode)) : model::kCodeNone;
        if (name_value == nullptr) return code;
        const std::string& name = read_utf8(*name_value, members.at(json::kName));
        const std::string at = members.at(json::kName);
        if (code_value != nullptr) {
            const std::string code_name = encoding::to_utf8(names_.name_of_code(code));
            // A code with no name cannot be confirmed by a name, so giving both is refused.
            if (code_name.empty()) {
                refuse(at, "code " + std::to_string(code) + " has no name; leave \"name\" out");
            }
            if (code_name != name) {
                refuse(at, in_quotes(name) + " is not the name of code " + std::to_string(code) +
                               " (" + in_quotes(code_name) + ")");
            }
            return code;
        }
        return code_named(name, kind, at);
    }

    int code_named(const std::string& name, int kind, const std::string& at) const {
        // A name that matches nothing is refused, and so is one that matches several codes, since
        // that leaves the code undecided. The single match must also fit the kind.
        const std::vector<int>& codes = names_.codes_named(encoding::from_utf8(name));
        if (codes.empty()) refuse(at, in_quotes(name) + " is not the name of a code");
        if (codes.size() > 1) {
            std::string list;
            for (int code : codes) list += (list.empty() ? "" : ", ") + std::to_string(code);
            refuse(at, in_quotes(name) + " names codes " + list + "; give \"code\" instead");
        }
        const int code = codes.front();
        if (!code_fits_kind(code, kind)) {
            refuse(at, in_quotes(name) + " is not a " + std::string(json::kind_json_name(kind)) +
                           " code");
        }
        return code;
    }

    // Whether the key settings window gives `code` the kind `kind`; kinds
    // without a code of their own (none and the sequences) take any.
    static bool code_fits_kind(int code, int kind) {
        switch (kind) {
            // A single-key code fits when its default kind is single. The action kinds look the
            // code up in that kind's action table.
            case model::kKindSingle: return model::default_kind(code) == model::kKindSingle;
            case model::kKindMultimedia:
            case model::kKindMouse:
            case model::kKindFunction:
            case model::kKindPower: return model::find_action_code(kind, code) != nullptr;
            default: return true;
        }
    }

    // Reads a list; `out` is replaced. `nesting` counts the lists around it
    // (0 for a slot's sequence or a predefined list), as a profile file
    // reads them.
    void read_list(const Json& value, const std::string& at, Entries entries, int nesting,
                   ItemList& out) const {
        // The list is built in a local and moved into `out` only at the end, so a refusal leaves
        // `out` as it was.
        const Members members(value, at, entries == Entries::kNamed ? "a list" : "a sequence");
        const std::string_view items_name =
            entries == Entries::kNamed ? json::kEntries : json::kSteps;
        members.only({json::kPlayMode, json::kCycles, json::kAutoInterval, json::kDelayMs,
                      json::kView, items_name});
        ItemList list;
        // The view is read before the items, because appended entries take their usual children
        // from size_of_view.
        read_view(members, list);
        if (const Json* items = members.find(items_name)) {
            read_items(*items, members.at(items_name), entries, nesting, list);
        }
        const auto number = [&members](std::string_view name, int fresh) {
            const Json* member = members.find(name);
            return member ? read_int32(*member, members.at(name)) : fresh;
        };
        // A missing number takes the value a fresh ItemList has; a missing auto-interval flag
        // keeps the local list's default.
        list.play_mode = number(json::kPlayMode, ItemList::kFreshPlayMode);
        list.cycles = number(json::kCycles, ItemList::kFreshCycles);
        list.delay = number(json::kDelayMs, ItemList::kFreshDelay);
        if (const Json* automatic = members.find(json::kAutoInterval)) {
            list.is_auto_interval = read_bool(*automatic, members.at(json::kAutoInterval));
        }
        out = std::move(list);
    }

    // The view size goes into `list` at once (its entries' usual children
    // take it); start and cursor once the entries are in.
    static void read_view(const Members& members, ItemList& list) {
        const Json* value = members.find(json::kView);
        // Without a view the list keeps its own defaults. Within a view, each missing number is 0.
        if (value == nullptr) return;
        const Members view(*value, members.at(json::kView), "a view");
        view.only({json::kViewSize, json::kViewStart, json::kViewCursor});
        const auto number = [&view](std::string_view name) {
            const Json* member = view.find(name);
            return member ? read_int32(*member, view.at(name)) : 0;
        };
        list.size_of_view = number(json::kViewSize);
        list.view_start_at = number(json::kViewStart);
        list.cursor_pos = number(json::kViewCursor);
    }

    void read_items(const Json& value, const std::string& at, Entries entries, int nesting,
                    ItemList& list) const {
        read_array(value, at, entries == Entries::kNamed ? "entries" : "steps");
        // The size limit applies to every list, named or steps, at any depth.
        if (value.size() > static_cast<std::size_t>(kMaxListEntries)) {
            refuse(at, "holds " + std::to_string(value.size()) +
                           " entries; a profile keeps at most " + std::to_string(kMaxListEntries));
        }
        // Depth is checked only when there are entries, so an empty list is accepted at any depth.
        // For example, with nesting 8 and one step, the list is refused as holding entries at
        // depth 9.
        if (!value.empty() && nesting >= kMaxListNesting) {
            refuse(at, "lists nest at most " + std::to_string(kMaxListNesting) +
                           " deep in a profile; this one holds entries at depth " +
                           std::to_string(nesting + 1));
        }
        // The view start and cursor are put back after the loop, so the list ends with the values
        // the view gave, whatever append and replace_child do to them.
        const int view_start_at = list.view_start_at;
        const int cursor_pos = list.cursor_pos;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string item_at = pointer_to(at, i);
            const Members item(value[i], item_at,
                               entries == Entries::kNamed ? "an entry" : "a step");
            const std::string_view child_name =
                entries == Entries::kNamed ? json::kSequence : json::kChild;
            // The entry is appended before its child is read, so index i exists when replace_child
            // runs.
            list.append(entries == Entries::kNamed ? read_entry_name(item) : read_step(item));
            if (const Json* child = item.find(child_name)) {
                ItemList read_child;
                // A child is always read as steps, one level deeper than this list.
                read_list(*child, item.at(child_name), Entries::kSteps, nesting + 1, read_child);
                list.view_start_at = 0;
                list.replace_child(static_cast<int>(i), read_child);
            }
        }
        list.view_start_at = view_start_at;
        list.cursor_pos = cursor_pos;
    }

    static std::wstring read_entry_name(const Members& item) {
        // A library entry holds its name and, optionally, its sequence; read_items reads the
        // sequence.
        item.only({json::kName, json::kSequence});
        return read_text(item.need(json::kName), item.at(json::kName));
    }

    std::wstring read_step(const Members& item) const {
        item.only({json::kKey, json::kPress, json::kDelay, json::kText, json::kChild});
        const Json* key = item.find(json::kKey);
        const Json* delay = item.find(json::kDelay);
        const Json* text = item.find(json::kText);
        // Adds the three presence flags as 0 or 1, so exactly one of key, delay or text must be
        // present.
        if ((key != nullptr) + (delay != nullptr) + (text != nullptr) != 1) {
            refuse(item.at(), "a step holds one of \"key\", \"delay\" and \"text\"");
        }
        const Json* press = item.find(json::kPress);
        if (press != nullptr && key == nullptr) {
            refuse(item.at(json::kPress), "goes only with \"key\"");
        }
        if (delay != nullptr) {
            // A delay becomes the entry text through entry_of_step. Text is taken verbatim as the
            // entry.
            return entry_of_step({Form::kDelay, {}, read_int32(*delay, item.at(json::kDelay))});
        }
        if (text != nullptr) return read_text(*text, item.at(json::kText));
        return entry_of_step(read_key_step(item, *key, press));
    }

    SequenceStep read_key_step(const Members& item, const Json& key, const Json* press) const {
        const std::wstring name = read_text(key, item.at(json::kKey));
        // The no-name value is accepted as a key even though it is no key name, but it cannot take
        // a press.
        const bool unnamed = name == model::kNoName;
        if (!unnamed && !names_.is_key_name(name)) {
            refuse(item.at(json::kKey), shown(key) + " is not a key name");
        }
        if (press == nullptr) return {Form::kKey, name};
        if (unnamed) refuse(item.at(json::kPress), shown(key) + " names no key and takes no press");
        const std::string& how = read_utf8(*press, item.at(json::kPress));
        if (how == json::kPressDown) return {Form::kKeyDown, name};
        if (how == json::kPressUp) return {Form::kKeyUp, name};
        // refuse never returns, so the function needs no return after it.
        refuse(item.at(json::kPress), in_quotes(how) + " is not " + in_quotes(json::kPressDown) +
                                          " or " + in_quotes(json::kPressUp));
    }

    // A reference: the KeyNameIndex must outlive the Reader, as the local in profile_from_json
    // does.
    const KeyNameIndex& names_;
};

}  // namespace

bool profile_from_json(const model::KeyTables& tables, const Json& doc, ProfileContent& content,
                       JsonProblem& problem) {
    const KeyNameIndex names(tables);
    // The index is built once for each call. The reset means that whatever the document leaves out
    // takes a fresh configuration's value. After a refusal, `content` may be partly filled.
    content = ProfileContent{};
    try {
        Reader(names).read(doc, content);
    } catch (const Refusal& refusal) {
        problem = refusal.problem;
        return false;
    }
    return true;
}

}  // namespace zd30::profile
