/*
 * Turns a KeyboardState into a line-oriented text and back, and keeps that text on disk.
 * format_state writes the tag line, then one "light" line, one "counters" line and a "key" line
 * per entry of state.keys. parse_state checks the tag line and hands each later line to
 * parse_line, which fills in the state. load_state reads a whole file into parse_state, and
 * save_state writes format_state's text through a temporary file. load_counters reads a simpler
 * "KEY COUNT" file and adds its counts onto a state the caller already holds.
 */
#include "sim/sim_state_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zd30::sim {

namespace {

constexpr const char* kMagic = "93TKSIM-STATE 1";

// Two lowercase digits per byte, high nibble first: the byte 0xA7 gives 'a' (0xA7 >> 4 = 10), then
// '7' (0xA7 & 15).
std::string to_hex(const std::uint8_t* bytes, std::size_t n) {
    constexpr const char* kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 15]);
    }
    return out;
}

// Takes either case; -1 tells from_hex that the character is not a digit.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly pairs of hex digits (no sign, no white space).
bool from_hex(const std::string& text, std::vector<std::uint8_t>& out) {
    // An odd length cannot be whole pairs, so it fails before anything is decoded.
    if (text.size() % 2 != 0) return false;
    out.clear();
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_digit(text[i]);
        const int low = hex_digit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // The pair "a7" gives 10 * 16 + 7 = 167.
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

// Chooses by the first word of the line; returns false for a tag it does not know or for a value
// that does not fit the state.
bool parse_line(const std::string& line, KeyboardState& state) {
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    if (tag == "light") {
        std::string hex;
        std::vector<std::uint8_t> bytes;
        // The backlight image must decode to exactly state.light's size; a shorter or longer image
        // fails the line.
        if (!(in >> hex) || !from_hex(hex, bytes) || bytes.size() != state.light.size())
            return false;
        std::copy(bytes.begin(), bytes.end(), state.light.begin());
        return true;
    }
    if (tag == "counters") {
        // Reads one number per entry of state.counters; a line with fewer numbers fails.
        for (auto& count : state.counters)
            if (!(in >> count)) return false;
        return true;
    }
    if (tag == "key") {
        int slot = -1;
        std::string hex;
        std::vector<std::uint8_t> bytes;
        // The slot must lie in 0..kSlotCount-1, and the record must be non-empty and a whole
        // number of kReportDataSize blocks.
        if (!(in >> slot >> hex) || slot < 0 || slot >= kSlotCount || !from_hex(hex, bytes) ||
            bytes.empty() || bytes.size() % kReportDataSize != 0)
            return false;
        state.keys[slot] = std::move(bytes);
        return true;
    }
    // A line with no words at all is accepted; any other tag is not.
    return tag.empty();
}

}  // namespace

bool parse_state(std::string_view text, KeyboardState& state, int& bad_line) {
    // Starts from an empty state so lines from an earlier parse never remain.
    state = KeyboardState{};
    int number = 1;
    while (true) {
        const std::size_t end = text.find('\n');
        const std::string line(text.substr(0, end));
        const bool valid = number == 1 ? line == kMagic : parse_line(line, state);
        if (!valid) {
            bad_line = number;
            state = KeyboardState{};
            return false;
        }
        // Stops at the end of the text or after a final newline; a blank line in the middle goes
        // on to parse_line.
        if (end == std::string_view::npos || end + 1 == text.size()) return true;
        text.remove_prefix(end + 1);
        ++number;
    }
}

std::string format_state(const KeyboardState& state) {
    std::ostringstream out;
    out << kMagic << "\n";
    out << "light " << to_hex(state.light.data(), state.light.size()) << "\n";
    out << "counters";
    for (auto count : state.counters) out << ' ' << count;
    out << "\n";
    for (const auto& [slot, record] : state.keys)
        out << "key " << slot << ' ' << to_hex(record.data(), record.size()) << "\n";
    return out.str();
}

bool load_state(const std::string& file, KeyboardState& state, std::string& error) {
    state = KeyboardState{};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // A file that does not exist is a first run: empty state and success.
        if (!std::filesystem::exists(file)) return true;
        error = "cannot read state file " + file;
        return false;
    }
    std::ostringstream content;
    // Reads the whole file, because parse_state needs all of the text at once.
    content << in.rdbuf();
    if (in.bad()) {
        error = "cannot read state file " + file;
        return false;
    }
    int bad_line = 0;
    if (parse_state(content.str(), state, bad_line)) return true;
    error = bad_line == 1 ? file + " is not a 93TKSIM state file"
                          : file + ":" + std::to_string(bad_line) + ": bad line";
    return false;
}

bool save_state(const std::string& file, const KeyboardState& state, std::string& error) {
    // Writes beside the target first, so the old file stays whole until the rename.
    const std::string temporary = file + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
        out << format_state(state);
        out.flush();
        if (!out) {
            error = "cannot write state file " + temporary;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace state file " + file + ": " + ec.message();
        return false;
    }
    return true;
}

// Does not clear the state: the counts are added onto what is already there.
bool load_counters(const std::string& file, KeyboardState& state, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read counters file " + file;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Turning '=' into a space lets "5=12" and "5 12" parse the same way.
        for (char& c : line)
            if (c == '=') c = ' ';
        std::istringstream fields(line);
        int key = 0;
        long long count = 0;
        std::string rest;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank line
        // A third field, a non-number or a key outside 1..kKeyCount fails the whole file at that
        // line.
        if (!(fields >> key >> count) || (fields >> rest) || key < 1 || key > kKeyCount) {
            error = file + ":" + std::to_string(number) + ": expected KEY COUNT with KEY 1..68";
            return false;
        }
        // Keys count from 1: the line "5 12" adds 12 to counters[4].
        state.counters[static_cast<std::size_t>(key - 1)] += static_cast<std::int32_t>(count);
    }
    return true;
}

}  // namespace zd30::sim
