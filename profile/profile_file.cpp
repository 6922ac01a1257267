/*
 * Converts a configuration to and from the XML profile file through XmlDocument's step-in,
 * step-out calls. Each helper enters its section, walks the repeated children, and leaves again,
 * so every EnterElement is paired with a LeaveElement. SaveProfile writes the three predefined
 * lists, then the backlight, then the keys, all under a root element named after the variant.
 * LoadProfile reads every section into a heap-allocated Scratch. It moves the Scratch into the
 * configuration only after at least one section was found and find_damage reports nothing, so a
 * failed load leaves the configuration as it was. Failures reach the optional ProfileFailure
 * through fail_with.
 */
#include "profile/profile_file.h"

#include <cerrno>
#include <memory>
#include <optional>

#include "hwi/device_types.h"
#include "profile/attribute_number.h"
#include "profile/decimal_text.h"
#include "profile/item_list_xml.h"
#include "profile/profile_format.h"
#include "profile/xml_document.h"

namespace zd30::profile {
namespace {

using model::Configuration;
using model::ItemList;

// The backlight areas use the key range, so an AREA's ID is a key number. Table entries below
// kAreaFirst are never written.
constexpr int kAreaFirst = model::kFirstKey;
constexpr int kAreaLast = model::kLastKey;

// Copies each char of the variant name into a wchar_t, which keeps an ASCII name as it is.
std::wstring root_name(int device_type) {
    const std::string_view name = variant_name(device_type);
    return std::wstring(name.begin(), name.end());
}

// Numbers go out as decimal text and come back through read_number_attribute.
void set_number(XmlDocument& doc, std::u16string_view attribute, int32_t value) {
    doc.SetAttribute(attribute, format_decimal(value));
}

struct PredefinedSection {
    std::u16string_view name;
    model::PredefinedList list;
};
// One table drives both saving and loading, so the predefined sections are written and searched
// for in the same order: Combo, Macro, Emu.
constexpr PredefinedSection kPredefinedSections[] = {
    {kSectionPredefinedCombo, model::PredefinedList::kCombo},
    {kSectionPredefinedMacro, model::PredefinedList::kMacro},
    {kSectionPredefinedEmu, model::PredefinedList::kEmulation},
};

// Everything a profile carries, read before any of it reaches the configuration.
struct Scratch {
    ItemList predefined_combo;
    ItemList predefined_macro;
    ItemList predefined_emulation;
    model::BacklightTable backlight;
    // Kinds and codes start at zero, and Scratch is value-initialised by make_unique. A slot that
    // no KEY element names therefore loads as kind 0, code 0 and an empty sequence.
    std::array<int, model::kSlotCount> kinds{};
    std::array<int, model::kSlotCount> codes{};
    std::array<ItemList, model::kSlotCount> sequences;

    // Combo and Macro get their own lists; any other value, kEmulation included, falls through to
    // the emulation list.
    ItemList& predefined(model::PredefinedList which) {
        switch (which) {
            case model::PredefinedList::kCombo: return predefined_combo;
            case model::PredefinedList::kMacro: return predefined_macro;
            case model::PredefinedList::kEmulation: break;
        }
        return predefined_emulation;
    }
};

void write_backlight(XmlDocument& doc, const model::BacklightTable& backlight) {
    doc.AppendElement(kSectionBacklight);
    doc.EnterElement();
    // The table is indexed by the ID itself, so entries[id] is key id's colour.
    for (int id = kAreaFirst; id <= kAreaLast; ++id) {
        const model::BacklightColour& colour = backlight.entries[static_cast<std::size_t>(id)];
        doc.AppendElement(kElementArea);
        set_number(doc, kAttrId, id);
        set_number(doc, kAttrRed, colour.red);
        set_number(doc, kAttrGreen, colour.green);
        set_number(doc, kAttrBlue, colour.blue);
    }
    doc.LeaveElement();
}

void write_keys(XmlDocument& doc, const Configuration& config) {
    doc.AppendElement(kSectionKeys);
    doc.EnterElement();
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            // Slots are laid out key-major. For example, with six layers, key 3 on layer 2 is slot
            // 3 * 6 + 2 = 20. read_keys and estimated_profile_length use the same formula.
            const std::size_t slot = static_cast<std::size_t>(key * model::kLayerCount + layer);
            doc.AppendElement(kElementKey);
            set_number(doc, kAttrId, key);
            set_number(doc, kAttrLevel, layer);
            set_number(doc, kAttrMode, config.kinds[slot]);
            set_number(doc, kAttrHwCode, config.codes[slot]);
            // Steps into the KEY so that ComboKey becomes its child, and into ComboKey so that the
            // list lands inside it. Both are left again before the next KEY.
            doc.EnterElement();
            doc.AppendElement(kElementComboKey);
            doc.EnterElement();
            write_item_list(doc, config.sequences[slot]);
            doc.LeaveElement();
            doc.LeaveElement();
        }
    }
    doc.LeaveElement();
}

// Reads the list of a predefined section; false when the section is missing.
bool read_predefined(XmlDocument& doc, std::u16string_view section, ItemList& list) {
    // The section is searched for at the level the document is currently at: inside the root when
    // LoadProfile stepped into it, otherwise the top level.
    if (!doc.FindElement(section)) return false;
    doc.EnterElement();
    read_item_list(doc, list);
    doc.LeaveElement();
    return true;
}

bool read_backlight(XmlDocument& doc, model::BacklightTable& backlight) {
    if (!doc.FindElement(kSectionBacklight)) return false;
    doc.EnterElement();
    while (doc.FindElement(kElementArea)) {
        const model::BacklightColour colour{read_number_attribute(doc, kAttrRed),
                                            read_number_attribute(doc, kAttrGreen),
                                            read_number_attribute(doc, kAttrBlue)};
        // The colour channels are read before the ID; the ID only picks the table entry.
        backlight.write_entry(read_number_attribute(doc, kAttrId),
                              colour);  // an ID outside the table writes nothing
    }
    doc.LeaveElement();
    return true;
}

bool read_keys(XmlDocument& doc, Scratch& scratch) {
    if (!doc.FindElement(kSectionKeys)) return false;
    doc.EnterElement();
    while (doc.FindElement(kElementKey)) {
        const int32_t key = read_number_attribute(doc, kAttrId);
        const int32_t layer = read_number_attribute(doc, kAttrLevel);
        // An element whose ID or Level lies outside the tables is skipped whole, and its ComboKey
        // is never read.
        if (key < 0 || key >= model::kKeyRows || layer < 0 || layer >= model::kLayerCount) continue;
        const std::size_t slot = static_cast<std::size_t>(key * model::kLayerCount + layer);
        scratch.kinds[slot] = read_number_attribute(doc, kAttrMode);
        scratch.codes[slot] = read_number_attribute(doc, kAttrHwCode);
        ItemList& sequence = scratch.sequences[slot];
        // The slot's list is emptied first. A KEY without a ComboKey therefore leaves an empty
        // sequence, and a later KEY for the same slot starts over instead of adding to the earlier
        // one.
        sequence = ItemList{};
        doc.EnterElement();
        if (doc.FindElement(kElementComboKey)) {
            doc.EnterElement();
            read_item_list(doc, sequence);
            doc.LeaveElement();
        }
        doc.LeaveElement();
    }
    doc.LeaveElement();
    return true;
}

// Roughly how long the saved text is, in UTF-16 units (a little more rather
// than less): the declaration and sections, 68 "AREA" lines and 408 "KEY"
// elements with their lists.
std::size_t estimated_profile_length(const Configuration& config) {
    constexpr std::size_t kFrame = 1024;
    constexpr std::size_t kArea = 64;
    constexpr std::size_t kKey = 100;
    // The estimate is only handed to reserve_text. For example, with 68 keys the fixed part is
    // 1024 + 68 * 64 = 5376 units, before any predefined list or key is added.
    std::size_t units = kFrame + static_cast<std::size_t>(model::kKeyCount) * kArea;
    for (const PredefinedSection& section : kPredefinedSections) {
        units += estimated_list_length(model::predefined_list(config, section.list));
    }
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            // Each of the key-by-layer slots adds a fixed 100 units for the KEY and ComboKey
            // elements, plus its own list's estimate.
            units +=
                kKey +
                estimated_list_length(
                    config.sequences[static_cast<std::size_t>(key * model::kLayerCount + layer)]);
        }
    }
    return units;
}

// Tells the caller that asked for it why the file failed; false, for the
// caller to return.
bool fail_with(ProfileFailure* failure, ProfileFailure::Kind kind, int error_number = 0,
               ProfileDamage damage = {}) {
    // The failure is written only when the caller passed a place for it; the damage details are
    // moved in.
    if (failure != nullptr) *failure = ProfileFailure{kind, error_number, std::move(damage)};
    return false;
}

// A file that could not be read or written, for the document's reason.
bool fail_with_file_error(ProfileFailure* failure, const XmlDocument& doc) {
    // When the document reports no error number, EIO is used instead, so a kFile failure always
    // carries a non-zero error_number.
    return fail_with(failure, ProfileFailure::Kind::kFile,
                     doc.file_error() != 0 ? doc.file_error() : EIO);
}

}  // namespace

bool SaveProfile(const Configuration& config, int device_type, const std::filesystem::path& path,
                 std::wstring* log, ProfileFailure* failure) {
    XmlDocument doc;
    // The declaration is set as the document's text before any element is appended, so it comes
    // first in the file.
    doc.SetDocumentText(kProfileDeclaration);
    doc.reserve_text(estimated_profile_length(config));
    doc.AppendElement(root_name(device_type));
    doc.EnterElement();
    for (const PredefinedSection& section : kPredefinedSections) {
        doc.AppendElement(section.name);
        doc.EnterElement();
        write_item_list(doc, model::predefined_list(config, section.list));
        doc.LeaveElement();
    }
    write_backlight(doc, config.backlight);
    write_keys(doc, config);
    doc.LeaveElement();
    doc.LeaveElement();
    const bool written = doc.SaveFile(path);
    // The log is handed back whether or not the write succeeded.
    if (log != nullptr) *log = doc.get_result();
    // The return value of fail_with is not needed here, because `written` is already false.
    if (!written) fail_with_file_error(failure, doc);
    return written;
}

bool LoadProfile(Configuration& config, int device_type, const std::filesystem::path& path,
                 std::wstring* log, ProfileFailure* failure) {
    XmlDocument doc;
    const bool read = doc.LoadFile(path);
    // The log is filled before the failure check, so a caller also gets it for a file that could
    // not be read.
    if (log != nullptr) *log = doc.get_result();
    if (!read) return fail_with_file_error(failure, doc);

    auto scratch = std::make_unique<Scratch>();
    // A root named after a variant is no element when parsed (its name starts
    // with a digit), so this normally finds nothing and the sections are read
    // at the top level; a root that is an element is stepped into.
    if (doc.FindElement(root_name(device_type))) doc.EnterElement();
    bool found_any = false;
    for (const PredefinedSection& section : kPredefinedSections) {
        // Uses |= rather than ||, so every section is read even after one has been found.
        found_any |= read_predefined(doc, section.name, scratch->predefined(section.list));
    }
    found_any |= read_backlight(doc, scratch->backlight);
    found_any |= read_keys(doc, *scratch);
    // A file holding none of the sections is reported as kNoProfile before damage is looked for.
    if (!found_any) return fail_with(failure, ProfileFailure::Kind::kNoProfile);
    if (std::optional<ProfileDamage> damage = find_damage(doc))
        return fail_with(failure, ProfileFailure::Kind::kDamaged, 0, std::move(*damage));

    // From here on nothing can fail, so the configuration is replaced in one go. The lists and
    // sequences are moved, and the fixed-size tables are copied.
    config.predefined_combo = std::move(scratch->predefined_combo);
    config.predefined_macro = std::move(scratch->predefined_macro);
    config.predefined_emulation = std::move(scratch->predefined_emulation);
    config.backlight = scratch->backlight;
    config.kinds = scratch->kinds;
    config.codes = scratch->codes;
    std::move(scratch->sequences.begin(), scratch->sequences.end(), config.sequences.begin());
    // Press counters are not part of a profile, so loading puts them back into their unread state.
    config.press_counters = model::unread_press_counters();
    return true;
}

}  // namespace zd30::profile
