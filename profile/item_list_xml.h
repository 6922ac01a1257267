#pragma once
// An ItemList as a "List" element: seven attributes for the view and playback
// fields and one "x" child per text, each holding the text's own child list.

#include "model/item_list.h"
#include "profile/xml_document.h"

namespace zd30::profile {

// Appends a "List" element for `list` after the document's current element
// (or as the last child of its parent), with one "x" per text and, inside
// each, the text's child list. Afterwards the "List" element is current.
void write_item_list(XmlDocument& doc, const model::ItemList& list);

// Roughly how many UTF-16 units write_item_list writes for `list` (a little
// more rather than less), for reserving the document's text beforehand.
std::size_t estimated_list_length(const model::ItemList& list);

// Reads the next "List" element among the siblings that follow the cursor
// into `list`. The list is cleared first (keeping its SizeOfView) and stays
// cleared when no "List" follows. "x" elements may come in any order of
// their IDs; an ID outside 0..kMaxListEntries-1 is ignored, and lists nested
// deeper than `nesting` allows are not read. Afterwards the "List" element is
// current.
void read_item_list(XmlDocument& doc, model::ItemList& list, int nesting = 0);

}  // namespace zd30::profile
