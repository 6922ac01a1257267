#pragma once
// The commands of 93TKCTL. Each prints its result on stdout and throws
// CommandFailure when it cannot do its work.

#include "cli/invocation.h"

namespace zd30::cli {

// Runs the parsed command line.
void run_invocation(const Invocation& invocation);

}  // namespace zd30::cli
