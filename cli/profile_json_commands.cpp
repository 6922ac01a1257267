/*
 * Implements export, import and diff. Export and diff read a file in either form through
 * read_either, then turn it into the JSON form through json_form; diff compares the two JSON
 * documents. Both helpers take the exit status to throw, so diff reports unreadable files as 2
 * while export fails with kExitFailed. The key tables are built once and shared by every call.
 */
#include "cli/profile_json_commands.h"

#include <cstdio>

#include "cli/command_failure.h"
#include "cli/reports.h"
#include "model/keyboard_layout.h"
#include "platform/encoding/unicode_codecs.h"
#include "profile/profile_diff.h"
#include "profile/profile_file.h"
#include "profile/profile_json_file.h"
#include "profile/profile_json_names.h"
#include "profile/xml_document.h"

namespace zd30::cli {
namespace {

using profile::Json;
using profile::JsonProblem;
using profile::ProfileContent;
using profile::ProfileDifference;

constexpr std::string_view kNoSide = "(none)";

const model::KeyTables& key_tables() {
    // The static local is built on the first call and reused by every later one.
    static const model::KeyTables tables = model::build_key_tables();
    return tables;
}

// Reads `path` in either form; throws naming the file and the problem.
ProfileContent read_either(const std::string& path, int exit_status) {
    ProfileContent content;
    std::string error;
    if (!profile::read_profile_file(key_tables(), path, content, error)) {
        throw CommandFailure(path + ": " + error, exit_status);
    }
    return content;
}

Json json_form(const std::string& path, const ProfileContent& content, int exit_status) {
    Json doc;
    JsonProblem problem;
    if (!profile::profile_to_json(key_tables(), content, doc, problem)) {
        throw CommandFailure(path + ": " + profile::problem_line(problem), exit_status);
    }
    return doc;
}

// The reason a profile file could not be saved, from the XML result log.
std::string save_error(const std::wstring& log) {
    profile::XmlDocument entries;
    entries.SetDocumentText(log);
    if (!entries.FindElement(L"file_error")) return {};
    return ": " + encoding::to_utf8(entries.GetAttribute(L"msg"));
}

std::string caption_of(int key) {
    const model::KeyLayoutEntry* entry = model::key_layout(key);
    return entry ? encoding::to_utf8(entry->caption) : std::string();
}

std::string key_place(int key) {
    return "key " + std::to_string(key) + " \"" + caption_of(key) + "\"";
}

// A list not found in kPredefinedNames gives an empty name.
std::string list_name(model::PredefinedList list) {
    for (const profile::json::PredefinedName& library : profile::json::kPredefinedNames) {
        if (library.list == list) return "predefined " + std::string(library.name) + " list";
    }
    return {};
}

std::string place_of(const ProfileDifference& difference) {
    using Place = ProfileDifference::Place;
    switch (difference.place) {
        case Place::kVariant: return "variant";
        case Place::kPredefined:
            // A negative entry means the whole list; entry 3 gives "predefined NAME list, entry
            // 3".
            return list_name(difference.list) +
                   (difference.entry < 0 ? "" : ", entry " + std::to_string(difference.entry));
        case Place::kBacklight: return "backlight, " + key_place(difference.key);
        case Place::kKey:
            return "layer " + std::to_string(difference.layer) + " (" +
                   layer_title(difference.layer) + "), " + key_place(difference.key);
    }
    return {};
}

std::string side_text(const std::string& side) {
    // An empty side means the item is absent there, so a line can read "variant: (none) -> X".
    return side.empty() ? std::string(kNoSide) : side;
}

// "PLACE: LEFT -> RIGHT".
std::string difference_line(const ProfileDifference& difference) {
    return place_of(difference) + ": " + side_text(difference.left) + " -> " +
           side_text(difference.right) + "\n";
}

}  // namespace

void export_profile(const std::string& profile_path, const std::string& out) {
    const std::string text = profile::format_json(
        json_form(profile_path, read_either(profile_path, kExitFailed), kExitFailed));
    // An empty output path means standard output, and nothing is written to a file.
    if (out.empty()) {
        std::fputs(text.c_str(), stdout);
        return;
    }
    std::string error;
    if (!profile::write_text_file(out, text, error)) {
        throw CommandFailure("cannot write " + out + ": " + error);
    }
}

void import_profile(const std::string& in, const std::string& out) {
    ProfileContent content;
    std::string error;
    if (!profile::read_profile_json(key_tables(), in, content, error)) {
        throw CommandFailure(in + ": " + error);
    }
    std::wstring log;
    if (!profile::SaveProfile(content.config, content.device_type, out, &log)) {
        throw CommandFailure("cannot write profile " + out + save_error(log));
    }
}

void diff_profile_files(const std::string& left, const std::string& right) {
    // Both files are read and converted before anything is compared, and a failure in either exits
    // 2.
    const Json a = json_form(left, read_either(left, kExitDiffTrouble), kExitDiffTrouble);
    const Json b = json_form(right, read_either(right, kExitDiffTrouble), kExitDiffTrouble);
    const std::vector<ProfileDifference> differences = profile::diff_profiles(a, b);
    for (const ProfileDifference& difference : differences) {
        std::fputs(difference_line(difference).c_str(), stdout);
    }
    // The differences are flushed before the exit status is chosen, so a write failure reports 2
    // rather than 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        throw CommandFailure("cannot write the output", kExitDiffTrouble);
    }
    // The empty message makes main print nothing on stderr and exit 1, since the lines on stdout
    // already say everything.
    if (!differences.empty()) throw CommandFailure("", kExitDiffer);
}

}  // namespace zd30::cli
