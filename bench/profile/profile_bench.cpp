// LoadProfile and SaveProfile next to pugixml doing the same work on the same
// documents: a typical profile, the largest one the program can produce
// (every key of every layer a macro of the longest length) and one with half
// that content. Prints the ratios at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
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

struct Case {
    std::string name;
    std::unique_ptr<Configuration> config;
    int iterations;  // 0: let the library decide
};

// Collects the real time of every run, by benchmark name.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With --benchmark_repetitions the median stands for the benchmark.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            std::string name = run.run_name.str();
            name = name.substr(0, name.find("/iterations:"));
            if (!aggregate && medians_.count(name)) continue;
            if (aggregate) medians_.insert(name);
            seconds[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;

private:
    std::set<std::string> medians_;
};

// The same profile without its root lines, which pugixml cannot parse
// (the root's name starts with a digit); LoadProfile reads both alike.
void WithoutRootLine(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t first_end = bytes.find("\r\n") + 2;
    const std::size_t root_end = bytes.find("\r\n", first_end) + 2;
    bytes.erase(first_end, root_end - first_end);
    const std::size_t last_start = bytes.rfind("\r\n", bytes.size() - 3) + 2;
    bytes.erase(last_start);
    std::ofstream(to, std::ios::binary) << bytes;
}

void Register(const std::string& name, int iterations, std::function<void()> body) {
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
        for (auto _ : state) body();
    });
    b->Unit(benchmark::kMillisecond);
    if (iterations > 0) b->Iterations(iterations);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = fs::temp_directory_path() / "zd30-profile-bench";
    fs::create_directories(dir);
    const int longest = zd30::model::kMaxMacroEntriesAutoInterval;
    std::vector<Case> cases;
    cases.push_back({"typical", Typical(), 0});
    cases.push_back({"half", MacroEverywhere(longest / 2), 3});
    cases.push_back({"largest", MacroEverywhere(longest), 3});

    for (const Case& c : cases) {
        const fs::path ours = dir / (c.name + ".pro"), pugi = dir / (c.name + "-pugi.xml");
        if (!SaveProfile(*c.config, kDeviceType, ours)) {
            std::fprintf(stderr, "cannot write %s\n", ours.c_str());
            return 1;
        }
        std::printf("%s: %ju bytes\n", c.name.c_str(), static_cast<uintmax_t>(fs::file_size(ours)));
        const Configuration* config = c.config.get();
        Register("save/" + c.name + "/ours", c.iterations, [config, ours] { SaveProfile(*config, kDeviceType, ours); });
        Register("save/" + c.name + "/pugixml", c.iterations, [config, pugi] { PugiSaveProfile(*config, pugi); });
        auto target = std::make_shared<std::unique_ptr<Configuration>>(std::make_unique<Configuration>());
        const fs::path bare = dir / (c.name + "-bare.pro");
        WithoutRootLine(ours, bare);
        Register("load/" + c.name + "/ours", c.iterations, [target, bare] { LoadProfile(**target, kDeviceType, bare); });
        Register("load/" + c.name + "/pugixml", c.iterations, [target, bare] {
            if (!PugiLoadProfile(**target, bare)) std::abort();
        });
    }

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& t = reporter.seconds;
    std::printf("\nratios of CPU time (ours / pugixml; limits: load 1.5, save 2.0)\n");
    for (const Case& c : cases) {
        for (const char* op : {"load", "save"}) {
            const std::string base = std::string(op) + "/" + c.name;
            if (!t.count(base + "/ours") || !t.count(base + "/pugixml")) continue;
            std::printf("  %-16s %.2f\n", base.c_str(), t[base + "/ours"] / t[base + "/pugixml"]);
        }
    }
    std::printf("growth (largest / half, same kind of content doubled; limit 2.0)\n");
    for (const char* op : {"load", "save"}) {
        const std::string big = std::string(op) + "/largest/ours", half = std::string(op) + "/half/ours";
        if (t.count(big) && t.count(half)) std::printf("  %-16s %.2f\n", op, t[big] / t[half]);
    }
    fs::remove_all(dir);
    return 0;
}
