// The main window's repaint at scale 1 and 2 (from the faces of each scale's
// resolution), side by side with a memcpy of the window's pixels: a full
// repaint, and the repaint after the pointer enters or leaves one key.
// Prints the ratios and whether they hold: full repaint at scale 2 <= 3
// copies and stable across repetitions (the slowest at most 1.5 times the
// quickest), hover repaint <= 1 copy.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "app/face_loader.h"
#include "app/main_window_rules.h"
#include "model/configuration.h"
#include "skin/layouts/main_window_layout.h"
#include "skin/scripted_window_services.h"
#include "skin/skin_colour.h"
#include "skin/skinned_dialog.h"

namespace {

using namespace zd30;

// The variant whose layout, faces and default configuration every scene uses; main passes the same
// number to the face loader and to reset_to_defaults.
constexpr int kVariant = 4;
// Limits are multiples of the memcpy median: a full repaint may cost three copies and a hover
// repaint one. kSpreadLimit bounds the slowest over the quickest full-repaint repetition.
constexpr double kFullRepaintLimit = 3.0;
constexpr double kHoverRepaintLimit = 1.0;
constexpr double kSpreadLimit = 1.5;
// Each benchmark runs this many times per scale; the median and spread are taken over these
// repetitions.
constexpr int kRepetitions = 7;

// State every scene reads, filled by main before any benchmark runs. fonts points at a FontTable
// local to main, so it is valid only while main runs.
struct Shared {
    // The faces of each resolution.
    app::AppFaces faces[2];
    model::Configuration config;
    skin::FontTable* fonts = nullptr;
    skin::ScriptedWindowServices services;
    std::string language = "zh-CN";
};

// Built on first use, which in main comes after the QApplication is constructed.
Shared& shared() {
    static Shared s;
    return s;
}

// The main window's elements, faces, assigned-key flags and kind bars.
class BenchWindow : public skin::SkinnedDialog {
public:
    // Sets the hover face source, replaces the elements with the variant's main-window layout,
    // then finishes initialisation and selects the initial layer. This order lets the last two
    // steps see the variant's elements.
    BenchWindow(const skin::SkinContext& context, const app::AppFaces& faces)
        : SkinnedDialog(context, faces.main(), skin::colour_key(skin::SkinWindow::kMain),
                        skin::kMainWindowElements) {
        // Captures faces by reference; the AppFaces object lives in shared() and outlives every
        // window.
        set_hover_face_source([&faces] { return faces.main_hover(); });
        elements() = skin::main_window_elements(kVariant);
        finish_initialisation();
        app::select_initial_layer(elements());
    }

protected:
    // Before each paint, flags the keys assigned in layer 0 of the shared configuration.
    void before_paint() override { app::mark_assigned_keys(elements(), shared().config, 0); }
    // Only key elements whose layer 0 kind is at least kFirstDrawnKind get a bar, in that kind's
    // colour; other elements stay as painted.
    void decorate(QPainter& canvas, const skin::SkinElement& e, const QRect&) override {
        if (!model::is_key_index(e.value)) return;
        const int kind = model::read_slot(shared().config, e.value, 0).kind;
        if (kind < skin::kFirstDrawnKind) return;
        const skin::SkinRect bar = app::kind_bar(e.rect, scale());
        // QRect built from two points includes both corners, so right and bottom are taken as
        // exclusive and reduced by 1.
        canvas.fillRect(QRect(QPoint(bar.left, bar.top), QPoint(bar.right - 1, bar.bottom - 1)),
                        skin::colour_from_bgr(skin::kKindColours[static_cast<std::size_t>(kind)]));
    }
};

// A window at `scale` and its backing image.
struct Scene {
    // Faces are picked by the scale's face resolution, which indexes faces at resolution minus
    // one. The target is painted once in full, so each benchmark starts from a complete image.
    explicit Scene(float s)
        : scale(s),
          context{shared().language, scale, *shared().fonts, shared().services},
          window(context, shared().faces[skin::face_resolution(scale) - 1]),
          target(window.size(), QImage::Format_RGB32) {
        target.fill(Qt::black);
        QPainter painter(&target);
        window.render_area(painter, window.rect());
    }
    // Declaration order matters: each member's initialiser reads the one before it, from scale to
    // context to window to target.
    float scale;
    skin::SkinContext context;
    BenchWindow window;
    QImage target;
};

// Baseline: copies the rendered window's bytes once per iteration. DoNotOptimize and ClobberMemory
// keep the compiler from dropping the copy.
void BM_Memcpy(benchmark::State& state) {
    Scene scene(static_cast<float>(state.range(0)));
    const QImage& source = scene.target;
    std::vector<uchar> copy(static_cast<std::size_t>(source.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(copy.data(), source.constBits(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// Repaints the whole window onto the same image each iteration with a fresh QPainter.
void BM_FullRepaint(benchmark::State& state) {
    Scene scene(static_cast<float>(state.range(0)));
    for (auto _ : state) {
        QPainter painter(&scene.target);
        scene.window.render_area(painter, scene.window.rect());
    }
}

// Alternates the pointer between the centre of key element kMainFirstKeySlot + 20 and the point
// (-1, -1). Odd iterations enter the key and even ones leave it, each repainting only that key's
// repaint rectangle.
void BM_HoverRepaint(benchmark::State& state) {
    Scene scene(static_cast<float>(state.range(0)));
    const skin::SkinElement& key = scene.window.elements()[skin::kMainFirstKeySlot + 20];
    // Integer midpoint, e.g. left 100 and right 141 give x 120.
    const skin::Point inside{(key.rect.left + key.rect.right) / 2,
                             (key.rect.top + key.rect.bottom) / 2};
    const QRect area = scene.window.repaint_rect(key.rect);
    bool over = false;
    for (auto _ : state) {
        over = !over;
        scene.window.hit_test_at(over ? inside : skin::Point{-1, -1});
        QPainter painter(&scene.target);
        scene.window.render_area(painter, area);
    }
}

BENCHMARK(BM_Memcpy)->Arg(1)->Arg(2)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(2)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverRepaint)
    ->Arg(1)
    ->Arg(2)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of every repetition, by the benchmark's name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                const std::string name = run.run_name.function_name + "/" + run.run_name.args;
                // Keeps only per-repetition runs, under names such as BM_Memcpy/2, and skips
                // aggregate rows; the console still prints every run.
                times[name].push_back(run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
};

// Sorts a copy and takes the upper middle for an even count, e.g. index 2 of 4 values; with 7
// repetitions it is index 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The slowest repetition over the quickest.
double spread(const std::vector<double>& values) {
    // E.g. 1.2 ms slowest over 1.0 ms quickest gives 1.2.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high / *low;
}

// Prints the ratio against its limit and returns whether it holds, e.g. 2.4 ms over 1.0 ms gives
// 2.4, within a limit of 3.0.
bool report_ratio(const char* what, double time, double copy, double limit) {
    const double ratio = time / copy;
    const bool holds = ratio <= limit;
    std::printf("%-28s %6.2f x memcpy (limit %.1f) %s\n", what, ratio, limit,
                holds ? "OK" : "EXCEEDED");
    return holds;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, so painting needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    skin::FontTable fonts;
    shared().fonts = &fonts;
    std::string error;
    // Faces for both resolutions must load before any scene is built; a failure ends with status 1
    // before any benchmark runs.
    const auto library = app::ResourceLibrary::open(ZD30_BENCH_RES_PATH, error);
    if (!library || !shared().faces[0].load(*library, kVariant, 1, error) ||
        !shared().faces[1].load(*library, kVariant, 2, error)) {
        std::fprintf(stderr, "skin_bench: %s\n", error.c_str());
        return 1;
    }
    model::reset_to_defaults(shared().config, kVariant);

    // Removes the benchmark library's own flags, such as a filter, from argc and argv.
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    for (const char* name : {"BM_Memcpy/2", "BM_FullRepaint/2", "BM_HoverRepaint/2"}) {
        // Missing scale-2 results mean a filter left those benchmarks out; the run then ends with
        // status 0 and prints no ratios.
        if (t[name].empty()) return 0;  // a filter left some out: no ratios
    }
    std::printf("\n");
    bool holds = true;
    // Ratios are printed for both scales. The exit status follows scale 2 only: both ratios within
    // their limits and the full-repaint spread within kSpreadLimit.
    for (const char* s : {"1", "2"}) {
        const double copy = median(t[std::string("BM_Memcpy/") + s]);
        const std::string full = std::string("full repaint, scale ") + s;
        const std::string hover = std::string("hover repaint, scale ") + s;
        const auto& full_times = t[std::string("BM_FullRepaint/") + s];
        const bool full_ok =
            report_ratio(full.c_str(), median(full_times), copy, kFullRepaintLimit);
        const bool hover_ok =
            report_ratio(hover.c_str(), median(t[std::string("BM_HoverRepaint/") + s]), copy,
                         kHoverRepaintLimit);
        const bool stable = spread(full_times) <= kSpreadLimit;
        std::printf("%-28s %6.2f slowest / quickest (limit %.1f) %s\n", (full + " spread").c_str(),
                    spread(full_times), kSpreadLimit, stable ? "OK" : "EXCEEDED");
        if (std::string(s) == "2") holds = full_ok && hover_ok && stable;
    }
    return holds ? 0 : 1;
}
