/*
 * Builds and reads the profile document with pugixml, as a yardstick for the program's own saver
 * and loader. Saving writes the three library lists, one AREA per key colour and one KEY per key
 * and layer, each list written recursively with its child lists. Loading reads everything into a
 * scratch Configuration and copies it into the target only after the whole document was walked. A
 * file that fails to load therefore leaves the target untouched.
 */
#include "pugi_profile.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "profile/profile_format.h"

namespace zd30::profile::bench {
namespace {

using model::ItemList;

// Writes a List element with the list's view and playback fields, then one x element per entry
// carrying its index and UTF-8 text. The function then recurses into that entry's child list, so
// nesting in the document mirrors nesting in the model.
void write_list(pugi::xml_node parent, const ItemList& list) {
    pugi::xml_node node = parent.append_child("List");
    node.append_attribute("SizeOfView").set_value(list.size_of_view);
    node.append_attribute("ViewStartAt").set_value(list.view_start_at);
    node.append_attribute("CursorPos").set_value(list.cursor_pos);
    node.append_attribute("Cycles").set_value(list.cycles);
    node.append_attribute("IsAutoInterval").set_value(list.is_auto_interval ? 1 : 0);
    node.append_attribute("Delay").set_value(list.delay);
    node.append_attribute("PlayMode").set_value(list.play_mode);
    for (int i = 0; i < list.count(); ++i) {
        pugi::xml_node x = node.append_child("x");
        x.append_attribute("ID").set_value(i);
        x.append_attribute("t1").set_value(
            pugi::as_utf8(list.texts()[static_cast<std::size_t>(i)]).c_str());
        write_list(x, *list.child(i));
    }
}

// Clears the list first, so a missing List element yields an empty list. The view fields are read
// up front but stored only after all entries exist. During the loop size_of_view, view_start_at
// and cursor_pos stay at 0.
void read_list(pugi::xml_node parent, ItemList& list) {
    list.clear();
    pugi::xml_node node = parent.child("List");
    if (!node) return;
    const int size_of_view = node.attribute("SizeOfView").as_int();
    const int view_start_at = node.attribute("ViewStartAt").as_int();
    const int cursor_pos = node.attribute("CursorPos").as_int();
    const int cycles = node.attribute("Cycles").as_int();
    const bool is_auto_interval = node.attribute("IsAutoInterval").as_int() != 0;
    const int delay = node.attribute("Delay").as_int();
    const int play_mode = node.attribute("PlayMode").as_int();
    list.size_of_view = 0;
    for (pugi::xml_node x : node.children("x")) {
        const int index = x.attribute("ID").as_int();
        // IDs outside 0 to kMaxListEntries - 1 are skipped; a missing ID reads as 0 through
        // as_int.
        if (index < 0 || index >= kMaxListEntries) continue;
        const std::wstring text = pugi::as_wide(x.attribute("t1").value());
        // The child is read before the entry exists. The list is then padded with empty entries up
        // to the index, so ID 5 after ID 1 leaves entries 2 to 4 empty. A repeated ID replaces the
        // earlier text and child.
        ItemList child;
        read_list(x, child);
        while (list.count() <= index) list.append(L"");
        list.view_start_at = 0;
        list.cursor_pos = 0;
        list.put_text(index, text);
        list.replace_child(index, child);
    }
    // Stored after the entries so they replace whatever the appends left; a missing attribute
    // gives 0.
    list.size_of_view = size_of_view;
    list.view_start_at = view_start_at;
    list.cursor_pos = cursor_pos;
    list.cycles = cycles;
    list.is_auto_interval = is_auto_interval;
    list.delay = delay;
    list.play_mode = play_mode;
}

}  // namespace

// Builds the whole document in memory and returns what save_file reports. The root element's name
// starts with a digit, so pugi_load_profile expects files with that root removed.
bool pugi_save_profile(const model::Configuration& config, const std::filesystem::path& path) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = doc.append_child("93TK(S)");
    write_list(root.append_child("PredefinedCombo"), config.predefined_combo);
    write_list(root.append_child("PredefinedMacro"), config.predefined_macro);
    write_list(root.append_child("PredefinedEmu"), config.predefined_emulation);
    pugi::xml_node lights = root.append_child("BackgroundLightSettings");
    // Colours of keys 1 to kKeyCount; entry 0 is not written.
    for (int id = 1; id <= model::kKeyCount; ++id) {
        pugi::xml_node area = lights.append_child("AREA");
        const auto& c = config.backlight.entries[static_cast<std::size_t>(id)];
        area.append_attribute("ID").set_value(id);
        area.append_attribute("Red").set_value(c.red);
        area.append_attribute("Green").set_value(c.green);
        area.append_attribute("Blue").set_value(c.blue);
    }
    pugi::xml_node keys = root.append_child("CurrentSettings");
    // Keys outer, layers inner, so KEY elements run key 1 layer 0, key 1 layer 1 and so on, each
    // at slot key * kLayerCount + layer.
    for (int key = 1; key <= model::kKeyCount; ++key) {
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            const std::size_t slot = static_cast<std::size_t>(key * model::kLayerCount + layer);
            pugi::xml_node k = keys.append_child("KEY");
            k.append_attribute("ID").set_value(key);
            k.append_attribute("Level").set_value(layer);
            k.append_attribute("Mode").set_value(config.kinds[slot]);
            k.append_attribute("HWCode").set_value(config.codes[slot]);
            write_list(k.append_child("ComboKey"), config.sequences[slot]);
        }
    }
    // Indented output; format_save_file_text opens the file in text mode, so line endings follow
    // the platform.
    return doc.save_file(path.c_str(), "", pugi::format_indent | pugi::format_save_file_text,
                         pugi::encoding_utf8);
}

// Returns false only when the file cannot be loaded or parsed. Missing sections leave the scratch
// copy's default values.
bool pugi_load_profile(model::Configuration& config, const std::filesystem::path& path) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return false;
    // The sections stand at the top level: a root named after a variant
    // starts with a digit, which pugixml (rightly) refuses as an element name.
    pugi::xml_node root = doc;
    auto scratch = std::make_unique<model::Configuration>();
    read_list(root.child("PredefinedCombo"), scratch->predefined_combo);
    read_list(root.child("PredefinedMacro"), scratch->predefined_macro);
    read_list(root.child("PredefinedEmu"), scratch->predefined_emulation);
    for (pugi::xml_node area : root.child("BackgroundLightSettings").children("AREA")) {
        scratch->backlight.write_entry(
            area.attribute("ID").as_int(),
            {area.attribute("Red").as_int(), area.attribute("Green").as_int(),
             area.attribute("Blue").as_int()});
    }
    for (pugi::xml_node k : root.child("CurrentSettings").children("KEY")) {
        const int key = k.attribute("ID").as_int(), layer = k.attribute("Level").as_int();
        // KEY elements outside keys 0 to kKeyRows - 1 or layers 0 to kLayerCount - 1 are skipped.
        // A missing ID or Level reads as 0 and so lands on key 0 or layer 0.
        if (key < 0 || key >= model::kKeyRows || layer < 0 || layer >= model::kLayerCount) continue;
        const std::size_t slot = static_cast<std::size_t>(key * model::kLayerCount + layer);
        scratch->kinds[slot] = k.attribute("Mode").as_int();
        scratch->codes[slot] = k.attribute("HWCode").as_int();
        read_list(k.child("ComboKey"), scratch->sequences[slot]);
    }
    // Only now does the target change: the lists and sequences are moved out of the scratch copy
    // and the fixed arrays copied.
    config.predefined_combo = std::move(scratch->predefined_combo);
    config.predefined_macro = std::move(scratch->predefined_macro);
    config.predefined_emulation = std::move(scratch->predefined_emulation);
    config.backlight = scratch->backlight;
    config.kinds = scratch->kinds;
    config.codes = scratch->codes;
    std::move(scratch->sequences.begin(), scratch->sequences.end(), config.sequences.begin());
    // The document holds no press counters, so they are set to the unread state instead of kept
    // from before.
    config.press_counters = model::unread_press_counters();
    return true;
}

}  // namespace zd30::profile::bench
