/*
 * Turns a parsed invocation of 93TKCTL into one action: run_invocation looks the command name up
 * in the kCommands table and calls that entry's run function. Commands that touch the keyboard
 * open a KeyboardSession, build a Configuration and hand it to run_job, which starts a JobRunner
 * on the session's device, blocks in a JobWaiter until the job ends, then copies what the job read
 * back into the configuration. Commands on profile files only (show, export, import, diff) need no
 * keyboard. Every failure leaves as a CommandFailure carrying its message and exit status.
 */
#include "cli/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "cli/command_failure.h"
#include "cli/heat_map_file.h"
#include "cli/job_waiter.h"
#include "cli/keyboard_session.h"
#include "cli/profile_json_commands.h"
#include "cli/reports.h"
#include "hwi/device_types.h"
#include "jobs/firmware_file.h"
#include "jobs/hwi_device_port.h"
#include "jobs/job_runner.h"
#include "platform/encoding/unicode_codecs.h"
#include "profile/profile_file.h"

namespace zd30::cli {
namespace {

using jobs::JobType;

// Writes the text as it is, with no newline added, so every caller ends its own lines.
void print(const std::string& text) { std::fputs(text.c_str(), stdout); }

// Built on the first call only, as a function-local static, and shared by run_job, show and
// firmware.
const model::KeyTables& key_tables() {
    static const model::KeyTables tables = model::build_key_tables();
    return tables;
}

// Why a profile could not be loaded or saved, in words.
std::string failure_reason(const profile::ProfileFailure& failure) {
    using Kind = profile::ProfileFailure::Kind;
    // Profile-level kinds carry their own words; kFile and kNone fall through to the system error
    // text, using EIO when no error number was recorded so the message always has a reason.
    switch (failure.kind) {
        case Kind::kNoProfile: return "the file holds no profile";
        case Kind::kDamaged: return encoding::to_utf8(profile::damage_text(failure.damage, false));
        case Kind::kFile:
        case Kind::kNone: break;
    }
    return std::strerror(failure.error_number != 0 ? failure.error_number : EIO);
}

// Starts from the defaults of variant 0 so that fields the file does not set keep a defined value;
// a failed load throws with the default exit status 1.
model::Configuration load_profile(const std::string& path) {
    model::Configuration config;
    model::reset_to_defaults(config, 0);
    profile::ProfileFailure failure;
    if (!profile::LoadProfile(config, 0, path, nullptr, &failure)) {
        throw CommandFailure("cannot load profile " + path + ": " + failure_reason(failure));
    }
    return config;
}

// Scans every key from kFirstKey to kLastKey inclusive on every layer and stops at the first slot
// whose kind is set; only an entirely unset profile yields false.
bool assigns_any_key(const model::Configuration& config) {
    for (int key = model::kFirstKey; key <= model::kLastKey; ++key) {
        for (int layer = 0; layer < model::kLayerCount; ++layer) {
            if (model::read_slot(config, key, layer).kind != model::kKindNotSet) return true;
        }
    }
    return false;
}

// Progress text handed to the JobWaiter; a type outside the listed five reads "Working".
const char* job_label(JobType type) {
    switch (type) {
        case JobType::kWriteKeys: return "Writing keys";
        case JobType::kReadAll: return "Reading keys";
        case JobType::kWriteBacklight: return "Writing backlight";
        case JobType::kReadCounters: return "Reading counters";
        case JobType::kReadBacklight: return "Reading backlight";
    }
    return "Working";
}

// A step outside the listed four reads "the keyboard".
const char* step_name(jobs::JobStep step) {
    switch (step) {
        case jobs::JobStep::kKeys: return "keys";
        case jobs::JobStep::kBacklight: return "backlight";
        case jobs::JobStep::kCounters: return "counters";
        case jobs::JobStep::kFirmware: return "firmware";
    }
    return "the keyboard";
}

// What the tool was doing when a job failed: "reading backlight".
std::string failed_exchange(JobType type, jobs::JobStep step) {
    // Only the two write jobs say "writing"; every read job says "reading", e.g. kWriteBacklight
    // with kBacklight gives "writing backlight", kReadAll with kKeys gives "reading keys".
    const bool writes = type == JobType::kWriteKeys || type == JobType::kWriteBacklight;
    return std::string(writes ? "writing " : "reading ") + step_name(step);
}

// The one line for a failed job: a keyboard that went away is named as such.
CommandFailure job_failure(KeyboardSession& session, const std::string& doing) {
    // A lost connection is checked first, so an unplugged keyboard is named instead of being
    // reported as a bad answer.
    if (session.device().connection_lost()) {
        return CommandFailure("the keyboard went away while " + doing +
                              " (unplugged, or its connection broke)");
    }
    return CommandFailure("the exchange with the keyboard failed while " + doing +
                          ": it did not answer, or sent malformed data");
}

// Runs one job on the session's keyboard, waits for it and applies what it
// read to `config`. Throws, naming the step, when any exchange of the job
// failed.
void run_job(KeyboardSession& session, JobType type, model::Configuration& config) {
    jobs::HwiDevicePort port(session.device());
    // The ticket lives outside the block so it survives the runner and waiter, which are destroyed
    // at the closing brace once wait() has returned; the outcome is read only after that.
    jobs::JobTicketPtr ticket;
    {
        const bool key_job = type == JobType::kWriteKeys || type == JobType::kReadAll;
        // Key jobs use the key-job progress total, all other types the per-step total.
        JobWaiter waiter(key_job ? kKeyJobFullCount : kStepJobFullCount, job_label(type));
        jobs::JobRunner runner(port, key_tables());
        // The runner reports progress to the waiter's window handle, which is how wait() learns
        // the job is over.
        ticket = runner.start(type, config, waiter.hwnd());
        waiter.wait();
    }
    const std::optional<jobs::JobOutcome> outcome = ticket->outcome();
    // A missing outcome counts as a failure; then a value-initialised step is passed, which names
    // whatever step_name gives for it.
    if (!outcome || outcome->failed) {
        throw job_failure(session,
                          failed_exchange(type, outcome ? outcome->failed_step : jobs::JobStep{}));
    }
    // Reached only on success, so a failed job never writes partial results into the
    // configuration.
    outcome->apply_to(config);
}

// Prints four lines about the opened keyboard: variant number and name, version text, interface
// path and device node.
void info() {
    KeyboardSession session;
    const HidInterface& opened = session.opened_interface();
    print("Variant:   " + std::to_string(session.device_type()) + " " +
          std::string(variant_name(session.device_type())) + "\n");
    print("Version:   " + encoding::to_utf8(session.version()) + "\n");
    print("Interface: " + encoding::to_utf8(opened.path) + "\n");
    print("Node:      " + opened.node + "\n");
}

void defaults() {
    KeyboardSession session;
    model::Configuration config;
    // The factory keymap is chosen by the attached variant, so the session must be open before the
    // configuration is reset.
    model::reset_to_defaults(config, session.device_type());
    run_job(session, JobType::kWriteKeys, config);
    print("OK: factory keymap of " + std::string(variant_name(session.device_type())) +
          " written to the keyboard\n");
}

void write_keys(const std::string& file) {
    model::Configuration config = load_profile(file);
    // A keyboard without a single key would be unusable until rewritten.
    if (!assigns_any_key(config)) {
        throw CommandFailure(file +
                             " assigns no key at all; nothing was sent (93TKCTL defaults writes "
                             "the factory keymap)");
    }
    // The session is opened only after the profile has loaded and passed the key check, so a bad
    // or empty file fails without touching the keyboard.
    KeyboardSession session;
    run_job(session, JobType::kWriteKeys, config);
    print("OK: keys of " + file + " written to the keyboard\n");
}

void write_backlight(const std::string& file) {
    // Same order as write_keys, but with no key check: a profile without keys still carries
    // backlight colours.
    model::Configuration config = load_profile(file);
    KeyboardSession session;
    run_job(session, JobType::kWriteBacklight, config);
    print("OK: backlight of " + file + " written to the keyboard\n");
}

void read(const std::string& file) {
    KeyboardSession session;
    model::Configuration config;
    model::reset_to_defaults(config, session.device_type());
    // The profile holds what the keyboard holds: no factory code is kept in
    // a slot that the keyboard gives a sequence.
    config.kinds.fill(model::kKindNotSet);
    config.codes.fill(model::kCodeNone);
    // The read fills only what the keyboard reports, on top of the cleared slots, and the profile
    // is then saved under the attached variant's type.
    run_job(session, JobType::kReadAll, config);
    profile::ProfileFailure failure;
    if (!profile::SaveProfile(config, session.device_type(), file, nullptr, &failure)) {
        throw CommandFailure("cannot write profile " + file + ": " + failure_reason(failure));
    }
    print("OK: keys and backlight of the keyboard saved to " + file + "\n");
}

void counters(const Invocation& inv) {
    model::Configuration config;
    int device_type = 0;
    {
        // The session sits in its own block so it is destroyed before the table is printed and the
        // picture is drawn.
        KeyboardSession session;
        device_type = session.device_type();
        run_job(session, JobType::kReadCounters, config);
    }
    const model::PressCounters& counts = config.press_counters;
    // CSV or table goes to stdout; the heat map is written only when a path was given, labelled
    // with the variant name kept from the session.
    print(inv.csv ? counters_csv(counts) : counters_table(counts));
    if (!inv.heatmap.empty())
        write_heat_map(inv.heatmap, counts, std::string(variant_name(device_type)));
}

// Needs no keyboard; the layer is passed straight to key_listing, which decides how to handle all
// layers versus one.
void show(const std::string& file, int layer) {
    const model::Configuration config = load_profile(file);
    print(key_listing(key_tables(), config, layer));
}

// The firmware file's content, checked; throws naming what is wrong with it.
jobs::FirmwareText checked_firmware(const std::string& file, std::string_view content,
                                    int device_type) {
    // The file name is checked against the attached variant before the content, so a wrong file is
    // refused without its records being examined.
    if (!jobs::firmware_name_matches(file, device_type)) {
        throw CommandFailure("the firmware does not match: its file name must begin with \"" +
                             std::string(firmware_prefix(device_type)) + "\" for the attached " +
                             std::string(variant_name(device_type)) + "; nothing was sent");
    }
    jobs::FirmwareText checked = jobs::check_firmware_text(content);
    // A nonzero bad_line pins the problem to one record; otherwise a not-ok result carries a
    // problem for the file as a whole.
    if (checked.bad_line != 0) {
        throw CommandFailure("bad firmware record on line " + std::to_string(checked.bad_line) +
                             ": " + checked.problem + "; nothing was sent");
    }
    if (!checked.ok()) throw CommandFailure(checked.problem + "; nothing was sent");
    return checked;
}

void firmware(const std::string& file) {
    // An unreadable file is reported before anything else is looked at.
    std::string content;
    std::string error;
    if (!jobs::read_firmware_file(file, content, error))
        throw CommandFailure("cannot read firmware file " + file + ": " + error);
    // The variant is read before any session exists, and checked again once the session is open to
    // catch a keyboard swapped during the check.
    const int type = attached_device_type();
    const jobs::FirmwareText checked = checked_firmware(file, content, type);

    KeyboardSession session;
    if (session.device_type() != type)
        throw CommandFailure("the keyboard changed while the file was checked");
    jobs::HwiDevicePort port(session.device());
    JobWaiter waiter(kStepJobFullCount, "Updating firmware");
    jobs::JobRunner runner(port, key_tables());
    runner.start_firmware(checked.text, waiter.hwnd());
    // Anything but kFirmwareDownloaded counts as failure; the message warns that part of the
    // records may already be on the keyboard.
    if (waiter.wait() != jobs::kFirmwareDownloaded) {
        throw CommandFailure(session.device().connection_lost()
                                 ? "the keyboard went away during the firmware download; it may "
                                   "have received part of it"
                                 : "firmware download failed; the keyboard may have received part "
                                   "of it");
    }
    print("OK: " + std::to_string(checked.records) +
          " firmware records sent; keep the keyboard plugged in until its three indicator lights "
          "flash together\n");
}

// Designated initializers set only the fields each command uses; the rest keep their defaults. The
// order here is the order commands() returns.
constexpr Command kCommands[] = {
    {.name = "info",
     .help = "variant number and name, version text, interface path",
     .run = [](const Invocation&) { info(); }},
    {.name = "write-keys",
     .operand = "PROFILE",
     .help = "load the profile and write its key assignments to the keyboard",
     .run = [](const Invocation& inv) { write_keys(inv.file); }},
    {.name = "write-backlight",
     .operand = "PROFILE",
     .help = "load the profile and write its backlight colours",
     .run = [](const Invocation& inv) { write_backlight(inv.file); }},
    {.name = "read",
     .operand = "PROFILE",
     .help = "read keys and backlight from the keyboard, save them as PROFILE",
     .run = [](const Invocation& inv) { read(inv.file); }},
    {.name = "counters",
     .takes_csv = true,
     .takes_heatmap = true,
     .help = "key-press counts, the most and least pressed key;\n"
             "--csv prints key,caption,count,most,least rows; --heatmap\n"
             "draws the counts on the keyboard into a PNG picture (no\n"
             "display needed)",
     .run = [](const Invocation& inv) { counters(inv); }},
    {.name = "show",
     .operand = "PROFILE",
     .takes_layer = true,
     .help = "every key's kind and assignment in the profile (all six\n"
             "layers, or layer N of 0..5); needs no keyboard",
     .run = [](const Invocation& inv) { show(inv.file, inv.layer); }},
    {.name = "export",
     .operand = "PROFILE",
     .second_operand = "OUT.json",
     .second_optional = true,
     .help = "the profile (a profile file or its JSON form) as JSON, into\n"
             "OUT.json or onto stdout; needs no keyboard",
     .run = [](const Invocation& inv) { export_profile(inv.file, inv.second_file); }},
    {.name = "import",
     .operand = "IN.json",
     .second_operand = "PROFILE",
     .help = "check the JSON document and save it as the profile file\n"
             "PROFILE; a refused document writes nothing; needs no keyboard",
     .run = [](const Invocation& inv) { import_profile(inv.file, inv.second_file); }},
    {.name = "diff",
     .operand = "A",
     .second_operand = "B",
     .help = "one line per difference between two profiles (either form):\n"
             "variant, predefined lists, colours, keys by layer and caption;\n"
             "exit 0 same, 1 different, 2 trouble; needs no keyboard",
     .run = [](const Invocation& inv) { diff_profile_files(inv.file, inv.second_file); }},
    {.name = "defaults",
     .help = "write the factory keymap of the attached variant to the keyboard\n"
             "(what the program's Default sets)",
     .run = [](const Invocation&) { defaults(); }},
    {.name = "firmware",
     .operand = "FILE",
     .help = "check the file (name prefix of the attached variant, every\n"
             "record's hex digits and Intel HEX checksum), then stream it",
     .run = [](const Invocation& inv) { firmware(inv.file); }},
    {.name = "help",
     .option = "--help",
     .short_option = "-h",
     .help = "this text",
     .run = [](const Invocation&) { print(usage_text()); }},
};

}  // namespace

// A view over the static table, valid for the whole run.
std::span<const Command> commands() { return kCommands; }

// Linear search with exact, case-sensitive matching; the first match wins and an unknown name
// yields nullptr.
const Command* find_command(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

// An unknown name is a usage error with exit status 2; failures thrown by the command itself pass
// through unchanged.
void run_invocation(const Invocation& inv) {
    const Command* command = find_command(inv.command);
    if (command == nullptr)
        throw CommandFailure("unknown command \"" + inv.command + "\"", kExitUsage);
    command->run(inv);
}

}  // namespace zd30::cli
