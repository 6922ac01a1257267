#pragma once
// A simulated keyboard served on a thread of the test, opened through the
// real library, with the port and the job runner that the windows use on it.

#include <gtest/gtest.h>

#include <memory>

#include "hwi/CZD30HWI.h"
#include "jobs/hwi_device_port.h"
#include "jobs/job_runner.h"
#include "model/key_tables.h"
#include "tests/sim/sim_fixture.h"

namespace zd30::jobs::testing {

struct SimulatedDevice {
    explicit SimulatedDevice(sim::ServerOptions options, sim::ReplyFaults faults = {})
        : keyboard(std::move(options), faults), hwi(keyboard.device()) {
        EXPECT_TRUE(hwi->__createDev());
    }

    static const model::KeyTables& tables() {
        static const model::KeyTables t = model::build_key_tables();
        return t;
    }

    // Declared in the order they are built; the runner goes first, waiting
    // for its jobs, and the keyboard last.
    test::SimulatedKeyboard keyboard;
    std::unique_ptr<CZD30HWI> hwi;
    HwiDevicePort port{*hwi};
    JobRunner runner{port, tables(), JobPauses::none()};
};

// Options for a keyboard of `variant` with one fault set by `change`.
template <typename Change>
sim::ServerOptions sim_options(int variant, Change change) {
    sim::ServerOptions options;
    options.variant = variant;
    change(options);
    return options;
}

}  // namespace zd30::jobs::testing
