// LoadProfile and SaveProfile next to pugixml doing the same work on the same
// documents: a typical profile, the largest one the program can produce
// (every key of every layer a macro of the longest length) and one with half
// that content.
//
// Each measurement runs the two sides in alternating rounds (the order
// swapped every round) and keeps the fastest time of each side: on a shared
// machine interference only ever adds time, so the fastest round is the
// steadiest estimate of the work itself. Times are process CPU time. Prints
// the ratios ours / pugixml and the growth from half to largest, together
// with the growth of merely filling newly mapped memory the size of the
// document's text: at these sizes the machine's own memory work grows by
// about as much, which is the floor for any linear loader or saver.
//
//   profile_bench [ROUNDS [CASE]]
//     ROUNDS  rounds per measurement (default 15; more gives steadier figures)
//     CASE    typical, half or largest: that case's ratios only;
//             growth: the growth only, in a process that has run nothing else

#include <sys/mman.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "bench_configurations.h"
#include "model/sequence_limits.h"
#include "profile/profile_file.h"
#include "pugi_profile.h"

namespace {

namespace fs = std::filesystem;
using zd30::model::Configuration;
using namespace zd30::profile;
using namespace zd30::profile::bench;

constexpr int kDeviceType = 3;
constexpr int kDefaultRounds = 15;
constexpr double kTypicalBatchSeconds =
    0.05;  // a typical profile is too quick to time one call at a time

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of one call of `body`, averaged over `batch` calls.
double time_one(const std::function<void()>& body, int batch) {
    const double start = cpu_seconds();
    for (int i = 0; i < batch; ++i) body();
    return (cpu_seconds() - start) / batch;
}

struct Comparison {
    double first;  // fastest seconds per call
    double second;
    double ratio() const { return first / second; }
};

// Times `first` and `second` in alternating rounds.
Comparison compare(const std::function<void()>& first, const std::function<void()>& second,
                   int rounds, bool batched) {
    first();  // warm up: first touches of the file and the allocator
    second();
    int batch = 1;
    if (batched) {
        const double once = std::max(time_one(first, 10), 1e-7);
        batch = std::max(1, static_cast<int>(kTypicalBatchSeconds / once));
    }
    Comparison fastest{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            fastest.first = std::min(fastest.first, time_one(first, batch));
            fastest.second = std::min(fastest.second, time_one(second, batch));
        } else {
            fastest.second = std::min(fastest.second, time_one(second, batch));
            fastest.first = std::min(fastest.first, time_one(first, batch));
        }
    }
    return fastest;
}

// Writes every byte of `bytes` bytes of memory newly mapped from the system
// (as the allocator maps a large text), then returns them.
void fill_fresh_memory(std::size_t bytes) {
    void* const memory =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) std::abort();
    std::memset(memory, 1, bytes);
    munmap(memory, bytes);
}

// The same profile without its root lines, which pugixml cannot parse
// (the root's name starts with a digit); LoadProfile reads both alike.
void without_root_line(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t first_end = bytes.find("\r\n") + 2;
    const std::size_t root_end = bytes.find("\r\n", first_end) + 2;
    bytes.erase(first_end, root_end - first_end);
    const std::size_t last_start = bytes.rfind("\r\n", bytes.size() - 3) + 2;
    bytes.erase(last_start);
    std::ofstream(to, std::ios::binary) << bytes;
}

// One profile, saved once as ours ("<name>.pro") and without its root lines
// for both loaders ("<name>-bare.pro").
struct Case {
    std::string name;
    std::unique_ptr<Configuration> config;
    fs::path file;
    fs::path bare;
};

void print_row(const std::string& label, const Comparison& result) {
    std::printf("  %-14s %12.3f %12.3f %8.2f\n", label.c_str(), result.first * 1e3,
                result.second * 1e3, result.ratio());
}

bool prepare(Case& c, const fs::path& dir) {
    c.file = dir / (c.name + ".pro");
    c.bare = dir / (c.name + "-bare.pro");
    if (!SaveProfile(*c.config, kDeviceType, c.file)) {
        std::fprintf(stderr, "cannot write %s\n", c.file.c_str());
        return false;
    }
    without_root_line(c.file, c.bare);
    std::printf("%s: %ju bytes\n", c.name.c_str(), static_cast<uintmax_t>(fs::file_size(c.file)));
    return true;
}

// Ours against pugixml, loading and saving the same profile.
void measure_ratios(const Case& c, const fs::path& dir, int rounds) {
    const Configuration& config = *c.config;
    auto target = std::make_unique<Configuration>();
    const fs::path pugi_file = dir / (c.name + "-pugi.xml");
    const bool batched = c.name == "typical";
    const Comparison load = compare([&] { LoadProfile(*target, kDeviceType, c.bare); },
                                    [&] {
                                        if (!pugi_load_profile(*target, c.bare)) std::abort();
                                    },
                                    rounds, batched);
    const Comparison save = compare([&] { SaveProfile(config, kDeviceType, c.file); },
                                    [&] { pugi_save_profile(config, pugi_file); }, rounds, batched);
    print_row("load/" + c.name, load);
    print_row("save/" + c.name, save);
}

// The largest profile against the one with half its content; pugixml's own
// growth for reference (the model work and the memory it takes are the same
// on both sides).
void measure_growth(const Case& half, const Case& largest, const fs::path& dir, int rounds) {
    auto target = std::make_unique<Configuration>();
    // Each size saves over a file of its own, so that neither pays for
    // dropping the other's old file.
    const fs::path large_out = dir / "growth-largest.pro", half_out = dir / "growth-half.pro";
    const Comparison load =
        compare([&] { LoadProfile(*target, kDeviceType, largest.bare); },
                [&] { LoadProfile(*target, kDeviceType, half.bare); }, rounds, false);
    const Comparison save =
        compare([&] { SaveProfile(*largest.config, kDeviceType, large_out); },
                [&] { SaveProfile(*half.config, kDeviceType, half_out); }, rounds, false);
    const Comparison pugi_load =
        compare([&] { pugi_load_profile(*target, largest.bare); },
                [&] { pugi_load_profile(*target, half.bare); }, rounds, false);
    const Comparison pugi_save =
        compare([&] { pugi_save_profile(*largest.config, large_out); },
                [&] { pugi_save_profile(*half.config, half_out); }, rounds, false);
    // The document's text takes two bytes per character of the file.
    const std::size_t large_text = 2 * static_cast<std::size_t>(fs::file_size(largest.file));
    const std::size_t half_text = 2 * static_cast<std::size_t>(fs::file_size(half.file));
    const Comparison fill = compare([&] { fill_fresh_memory(large_text); },
                                    [&] { fill_fresh_memory(half_text); }, rounds, false);
    std::printf(
        "\ngrowth, largest / half (the same kind of content doubled; limit 2.0 for ours)\n");
    std::printf("%-16s %12s %12s %8s\n", "", "largest ms", "half ms", "ratio");
    print_row("load/ours", load);
    print_row("save/ours", save);
    print_row("load/pugixml", pugi_load);
    print_row("save/pugixml", pugi_save);
    print_row("fresh-memory", fill);
    std::printf("(fresh-memory: filling newly mapped memory the size of the text)\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
    const std::string only = argc > 2 ? argv[2] : "";
    const bool known = only.empty() || only == "typical" || only == "half" || only == "largest" ||
                       only == "growth";
    if (rounds < 1 || argc > 3 || !known) {
        std::fprintf(
            stderr, "usage: profile_bench [ROUNDS [typical|half|largest|growth]]  (ROUNDS >= 1)\n");
        return 2;
    }
    const fs::path dir = fs::temp_directory_path() / "zd30-profile-bench";
    fs::create_directories(dir);
    const int longest = zd30::model::kMaxMacroEntriesAutoInterval;
    Case cases[] = {{"typical", typical(), {}, {}},
                    {"half", macro_everywhere(longest / 2), {}, {}},
                    {"largest", macro_everywhere(longest), {}, {}}};
    for (Case& c : cases) {
        if (!prepare(c, dir)) return 1;
    }
    std::printf("%d rounds each, CPU time per call, the two sides of a ratio alternating\n",
                rounds);
    if (only != "growth") {
        std::printf("%-16s %12s %12s %8s\n", "", "ours ms", "pugixml ms", "ratio");
        for (const Case& c : cases) {
            if (only.empty() || c.name == only) measure_ratios(c, dir, rounds);
        }
        std::printf("limits: ratio at most 1.5 for load, 2.0 for save\n");
    }
    if (only.empty() || only == "growth") measure_growth(cases[1], cases[2], dir, rounds);
    fs::remove_all(dir);
    return 0;
}
