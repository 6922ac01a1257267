#include "sim/sim_state_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zd30::sim {

namespace {

constexpr const char* kMagic = "93TKSIM-STATE 1";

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

bool from_hex(const std::string& text, std::vector<std::uint8_t>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + i, "%2x", &value) != 1) return false;
        out.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

bool parse_line(const std::string& line, KeyboardState& state) {
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    if (tag == "light") {
        std::string hex;
        std::vector<std::uint8_t> bytes;
        if (!(in >> hex) || !from_hex(hex, bytes) || bytes.size() != state.light.size())
            return false;
        std::copy(bytes.begin(), bytes.end(), state.light.begin());
        return true;
    }
    if (tag == "counters") {
        for (auto& count : state.counters)
            if (!(in >> count)) return false;
        return true;
    }
    if (tag == "key") {
        int slot = -1;
        std::string hex;
        std::vector<std::uint8_t> bytes;
        if (!(in >> slot >> hex) || slot < 0 || slot >= kSlotCount || !from_hex(hex, bytes) ||
            bytes.empty() || bytes.size() % kReportDataSize != 0)
            return false;
        state.keys[slot] = std::move(bytes);
        return true;
    }
    return tag.empty();
}

}  // namespace

bool load_state(const std::string& file, KeyboardState& state, std::string& error) {
    state = KeyboardState{};
    std::ifstream in(file);
    if (!in) {
        if (!std::filesystem::exists(file)) return true;
        error = "cannot read state file " + file;
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = file + " is not a 93TKSIM state file";
        return false;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        if (!parse_line(line, state)) {
            error = file + ":" + std::to_string(number) + ": bad line";
            return false;
        }
    }
    return true;
}

bool save_state(const std::string& file, const KeyboardState& state, std::string& error) {
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << kMagic << "\n";
        out << "light " << to_hex(state.light.data(), state.light.size()) << "\n";
        out << "counters";
        for (auto count : state.counters) out << ' ' << count;
        out << "\n";
        for (const auto& [slot, record] : state.keys)
            out << "key " << slot << ' ' << to_hex(record.data(), record.size()) << "\n";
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

bool load_counters(const std::string& file, KeyboardState& state, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read counters file " + file;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        for (char& c : line)
            if (c == '=') c = ' ';
        std::istringstream fields(line);
        int key = 0;
        long long count = 0;
        std::string rest;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank line
        if (!(fields >> key >> count) || (fields >> rest) || key < 1 || key > kKeyCount) {
            error = file + ":" + std::to_string(number) + ": expected KEY COUNT with KEY 1..68";
            return false;
        }
        state.counters[static_cast<std::size_t>(key - 1)] += static_cast<std::int32_t>(count);
    }
    return true;
}

}  // namespace zd30::sim
