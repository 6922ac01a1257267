#pragma once
// A profile in JSON, for scripts and version control: the variant, the three
// predefined lists, the backlight colour of every key and the assignment of
// every key in the six layers, with kinds, key names and codes by name.
// 93tk-profile.schema.json describes the document.
//
// The form keeps everything a profile file keeps: a configuration written
// to JSON and read back is the same configuration, so a profile file
// turned into JSON and back is the same file, byte for byte, and a document
// written here, read and written again, is the same document. Reading fills
// in what a hand-written document leaves out with the usual values (an empty
// sequence, a dark key, empty predefined lists) and writes the structured
// form of a step wherever the text has one.

#include "model/configuration.h"
#include "model/key_tables.h"
#include "profile/json_text.h"

namespace zd30::profile {

// What a profile holds: its configuration and the variant its file is named
// after (a DeviceType; 0, like any number other than 2, 3 and 4, stands for
// 93TK(TCLR)Ble).
struct ProfileContent {
    int device_type = 0;
    model::Configuration config;
};

// The JSON form of the predefined lists, backlight colours 1..68 and slots
// of keys 1..68 of `content`. False, with `problem` placed where the value
// would stand, when a slot holds a kind outside 0..8, which has no name.
bool profile_to_json(const model::KeyTables& tables, const ProfileContent& content, Json& out,
                     JsonProblem& problem);

// Reads a document into `content`: a fresh configuration (as loading a
// profile file gives it) filled from the document. False, with `problem` set
// to the first thing wrong with the document, when it breaks the schema or
// holds a value a profile file cannot keep; `content` is then unspecified.
bool profile_from_json(const model::KeyTables& tables, const Json& doc, ProfileContent& content,
                       JsonProblem& problem);

}  // namespace zd30::profile
