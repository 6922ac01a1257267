#pragma once
// What the elements of a skinned window are to assistive technology and to
// the keyboard: a role, a name in the interface language, the group the
// arrow keys move in, and the command a press runs. Everything is read from
// the element array when asked; windows add what only they know through
// ElementTraits. Plain C++.

#include <string>
#include <vector>

#include "model/language.h"
#include "skin/hit_test.h"
#include "skin/layouts/id_range.h"
#include "skin/skin_element.h"

namespace zd30::skin {

enum class ElementRole {
    kNone,        // not shown: empty slot, other page, hidden text, a button's caption label
    kButton,      // runs a command
    kRadio,       // one choice of a group; its checked flag is the choice
    kPageTab,     // shows a page; the tab of the page shown is selected
    kKey,         // a key of a keyboard picture (a push button)
    kListRow,     // a row of a list; selected while checked
    kStaticText,  // text that stands on its own
};

// Navigation groups: the arrow keys move inside one; 0 is no group.
inline constexpr int kNoGroup = 0;

struct ElementTraits {
    ElementRole role = ElementRole::kNone;
    int group = kNoGroup;
    // The checked flag is a state of the element the user sets (a radio, a
    // picked key), so it is reported as checked.
    bool checkable = false;
    // The command a press runs: the element's id for a clickable element;
    // kNoCommand for one that runs nothing.
    int command = kNoCommand;
    // Reported as selected whatever its checked flag (the tab of the page
    // shown, when the page's face shows it).
    bool selected = false;
    // The label whose caption names the element (0: found from the table).
    int name_label = 0;
    // A fixed name in both languages for an element without any caption.
    const model::LocalText* name_text = nullptr;
};

// A list of rows (a library, a record list): its rows and the label over it
// that names it. Rows with no text are empty places, not items.
struct ElementList {
    IdRange rows;
    int heading_label = 0;
};

// A bar the window draws over its face itself (a progress bar): the area it
// fills when full and how far it is filled, in design pixels, and what names
// it (a label, else a fixed name in both languages).
struct DrawnBar {
    SkinRect area;
    int width = 0;
    int name_label = 0;
    const model::LocalText* name_text = nullptr;
};

// How full `bar` is, in percent (0..100).
int bar_percent(const DrawnBar& bar);

// What assistive technology was last told of an element, to find changes.
struct ElementState {
    ElementRole role = ElementRole::kNone;
    bool checked = false;
    std::wstring name;
    bool operator==(const ElementState&) const = default;
};

// How an element changed between two ElementStates.
enum class ElementChange {
    kShownOrGone,  // it became a child or stopped being one
    kChecked,      // its checked flag (a radio's choice, a tab or row selected)
    kRenamed,
};

struct ElementChangeAt {
    int index = 0;
    ElementChange change = ElementChange::kRenamed;
    bool operator==(const ElementChangeAt&) const = default;
};

// The changes from `before` to `after` (one state per element, both of one
// length), by element; an element shown or gone has only that change.
std::vector<ElementChangeAt> element_changes(const std::vector<ElementState>& before,
                                             const std::vector<ElementState>& after);

// `text` in `language`.
std::wstring in_language(const model::LocalText& text, const std::string& language);

// Whether the element can be focused and pressed (every role but none and
// static text).
bool is_pressable(ElementRole role);

// The element's caption in `language`, empty when it has none (the table
// is not changed).
std::wstring caption_text(const SkinElement& element, const std::string& language);

// The traits the table alone gives element `index`: nothing for an empty
// slot or one `shown` refuses; a label is static text unless its text is
// hidden or it is the caption of a clickable element; a clickable element is
// a button running its id.
ElementTraits table_traits(const ElementArray& elements, int index, float scale,
                           const ElementFilter& shown);

// The visible label drawn on clickable element `index` (the centre of its
// design box inside the element's), or -1. Several labels may stand on one
// button ("Record" and "Stop Rec"); the one whose text shows wins.
int caption_label_of(const ElementArray& elements, int index, float scale,
                     const ElementFilter& shown);

// The name of element `index` in `language`: the name label's caption, the
// caption of the label drawn on it, its own caption, the fixed name, its
// tip, whichever is first not empty. A key whose caption a key of the other
// side carries too ("Shift") is named by its side ("Left Shift").
std::wstring element_name(const ElementArray& elements, int index, const ElementTraits& traits,
                          float scale, const ElementFilter& shown, const std::string& language);

}  // namespace zd30::skin
