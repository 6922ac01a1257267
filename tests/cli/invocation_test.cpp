// The command line of 93TKCTL.
#include "cli/invocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_failure.h"
#include "cli/commands.h"

namespace zd30::cli {
namespace {

// Builds an argv array as main would receive it and passes it to parse_invocation, with argc taken
// from the vector's size and argv from args.data().
Invocation parse(std::vector<const char*> args) {
    // The program name goes first so that the test words start at index 1, as they do on a real
    // command line.
    args.insert(args.begin(), "93TKCTL");
    return parse_invocation(static_cast<int>(args.size()), args.data());
}

TEST(InvocationTest, AcceptsEveryCommandWithItsOperands) {
    EXPECT_EQ(parse({"info"}).command, "info");
    EXPECT_EQ(parse({"write-keys", "a.pro"}).file, "a.pro");
    EXPECT_TRUE(parse({"counters", "--csv"}).csv);
    EXPECT_EQ(parse({"counters", "--heatmap", "h.png"}).heatmap, "h.png");
    // A heatmap value that starts with '-' is still taken as the file name when it is joined to
    // the option with '='.
    const Invocation both = parse({"counters", "--heatmap=-.png", "--csv"});
    EXPECT_EQ(both.heatmap, "-.png");
    EXPECT_TRUE(both.csv);
    EXPECT_EQ(parse({"counters"}).heatmap, "");
    EXPECT_EQ(parse({"show", "a.pro", "--layer", "5"}).layer, 5);
    EXPECT_EQ(parse({"show", "--layer=0", "a.pro"}).layer, 0);
    // With no --layer the layer is -1, which stays distinct from the valid layer 0 on the line
    // above.
    EXPECT_EQ(parse({"show", "a.pro"}).layer, -1);
    // A --help placed after a command and its operand turns the whole invocation into the help
    // command.
    EXPECT_EQ(parse({"firmware", "x.bin", "--help"}).command, "help");
    EXPECT_EQ(parse({"export", "a.pro"}).second_file, "");
    EXPECT_EQ(parse({"export", "a.pro", "a.json"}).second_file, "a.json");
    // For import, the first operand (the JSON file) goes to file and the second goes to
    // second_file.
    EXPECT_EQ(parse({"import", "a.json", "b.pro"}).file, "a.json");
    EXPECT_EQ(parse({"diff", "a.pro", "b.json"}).second_file, "b.json");
}

// Every case must throw CommandFailure with kExitUsage. Together with the accepting test, this
// bounds --layer to 0 through 5, refuses trailing junk such as "1x", and treats an empty operand
// as a missing one.
TEST(InvocationTest, RefusesBadCommandLinesAsUsageErrors) {
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"frobnicate"},
        {"write-keys"},
        {"write-keys", ""},
        {"firmware", ""},
        {"read", "a.pro", "b.pro"},
        {"info", "--csv"},
        {"counters", "--layer", "1"},
        {"counters", "--heatmap"},
        {"counters", "--heatmap", ""},
        {"counters", "--heatmap="},
        {"counters", "--heatmapx"},
        {"info", "--heatmap", "h.png"},
        {"show", "a.pro", "--heatmap=h.png"},
        {"show", "a.pro", "--layer", "6"},
        {"show", "a.pro", "--layer", "1x"},
        {"show", "a.pro", "--layer"},
        {"info", "--verbose"},
        {"import", "a.json"},
        {"export", "a.pro", "a.json", "b.json"},
        {"diff", "a.pro"},
    };
    for (const auto& args : bad) {
        try {
            parse(args);
            // Reached only if parse returned. The message names the command, or "nothing" for the
            // empty case.
            ADD_FAILURE() << "accepted " << (args.empty() ? "nothing" : args.front());
        } catch (const CommandFailure& failure) {
            EXPECT_EQ(failure.exit_status(), kExitUsage);
        }
    }
}

TEST(InvocationTest, HelpNamesEveryCommand) {
    const std::string help = usage_text();
    for (const char* command : {"info", "write-keys", "write-backlight", "read", "counters",
                                "--csv", "--heatmap FILE.png", "show", "--layer", "firmware"}) {
        EXPECT_NE(help.find(command), std::string::npos) << command;
    }
}

TEST(InvocationTest, EveryCommandOfTheTableParsesRunsAndIsListed) {
    const std::string help = usage_text();
    for (const Command& command : commands()) {
        const std::string name(command.name);
        std::vector<const char*> args{name.c_str()};
        // An operand is added only when the table says the command takes one. A second operand is
        // added only when it is required, so optional ones are checked in their short form.
        if (!command.operand.empty()) args.push_back("x.pro");
        if (!command.second_operand.empty() && !command.second_optional) args.push_back("y.pro");
        EXPECT_EQ(parse(args).command, name);
        EXPECT_NE(command.run, nullptr) << name;
        // Each command must start a help line, indented by two spaces.
        EXPECT_NE(help.find("\n  " + name), std::string::npos) << name;
    }
    // -h is treated the same as --help.
    EXPECT_EQ(parse({"info", "-h"}).command, "help");
}

}  // namespace
}  // namespace zd30::cli
