// The face generator as a build step: a failure ends it with a message and
// a non-zero exit, never with half-written outputs taken for a result.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct FacegenRun {
    int status = -1;
    std::string output;
};

// Runs the generator with `arguments`, capturing its messages.
FacegenRun run_facegen(const std::string& arguments) {
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" +
                                std::string(ZD30_FACEGEN) + "' " + arguments + " 2>&1";
    FacegenRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

TEST(FaceGenerator, FailuresEndWithAMessageAndNonZeroExit) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"", "usage: zd30facegen BLOB INDEX"},
        {"only-one-argument", "usage: zd30facegen BLOB INDEX"},
        {"/nonexistent-folder/faces.bin /tmp/faces_index.inc",
         "/nonexistent-folder does not exist"},
        {"/tmp/faces.bin /nonexistent-folder/faces_index.inc",
         "/nonexistent-folder does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const FacegenRun run = run_facegen(c.arguments);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
