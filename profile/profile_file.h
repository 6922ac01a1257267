#pragma once
// Saving the whole configuration to a profile file and loading it back.
//
// The file is XML, UTF-8 without byte-order mark, CR LF line ends, one
// element per line: the declaration, a root named after the attached
// variant, then the sections "PredefinedCombo", "PredefinedMacro",
// "PredefinedEmu" (one "List" each), "BackgroundLightSettings" (68 "AREA")
// and "CurrentSettings" (408 "KEY", each with a "ComboKey" holding the
// slot's sequence "List").

#include <filesystem>
#include <string>

#include "model/configuration.h"
#include "profile/profile_damage.h"

namespace zd30::profile {

// Why SaveProfile or LoadProfile failed.
struct ProfileFailure {
    enum class Kind {
        kNone,
        kFile,       // the file could not be opened, read or written: error_number
        kNoProfile,  // the file was read but holds none of the five sections
        kDamaged,    // the file's XML is cut off or broken: damage
    };
    Kind kind = Kind::kNone;
    int error_number = 0;  // kFile: the system's error number
    ProfileDamage damage;  // kDamaged
};

// Writes the predefined lists, the backlight colours 1..68 and every slot of
// keys 1..68 and layers 0..5 of `config` to `path`, the root element named
// after `device_type`. The configuration is not changed. Returns false when
// the file could not be written; `log`, when given, receives the XML result
// log of the write either way, and `failure` why it failed.
bool SaveProfile(const model::Configuration& config, int device_type,
                 const std::filesystem::path& path, std::wstring* log = nullptr,
                 ProfileFailure* failure = nullptr);

// Reads a profile into `config`. Whatever the file holds is read into
// scratch copies first; then the three predefined lists, all 69 colour
// entries and all 414 kinds, codes and sequences are replaced at once, and
// the press counters are put back into their unread state. A section the
// file lacks comes out cleared; IDs outside the tables are ignored. The root
// element's name is never relied on, so a profile saved on one variant loads
// on any other.
// Returns false, and changes nothing, when the file cannot be read, holds
// none of the five sections (it is no profile), or is damaged: its XML ends
// inside an element or is broken (see profile_damage.h), which loading what
// could be recognised would turn into lost keys. A well-formed file that
// lacks sections, keys or the root line loads. `log`, when given, receives
// the XML result log of the read, and `failure` why it failed.
bool LoadProfile(model::Configuration& config, int device_type, const std::filesystem::path& path,
                 std::wstring* log = nullptr, ProfileFailure* failure = nullptr);

}  // namespace zd30::profile
