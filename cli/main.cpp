// 93TKCTL: the command-line tool. Every failure is one line on stderr and a
// non-zero exit status.
#include <csignal>
#include <cstdio>
#include <exception>

#include "cli/command_failure.h"
#include "cli/commands.h"
#include "cli/invocation.h"

int main(int argc, char** argv) {
    using namespace zd30::cli;
    // A keyboard that goes away mid-write must give an error, not kill the tool.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        run_invocation(parse_invocation(argc, argv));
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "93TKCTL: cannot write the output\n");
            return kExitFailed;
        }
        return kExitOk;
    } catch (const CommandFailure& failure) {
        // A failure without a message is an answer, not an error: diff's
        // "the files differ" has said all it has on standard output.
        if (*failure.what() != '\0') std::fprintf(stderr, "93TKCTL: %s\n", failure.what());
        return failure.exit_status();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "93TKCTL: %s\n", error.what());
        return kExitFailed;
    }
}
