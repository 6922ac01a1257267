#pragma once
// The program-wide state of one run, created before start-up and destroyed
// after the main window returns (members are created in this order and
// destroyed in reverse). The application object owns it; windows and jobs get
// references to the parts they need. Plain C++.

#include <memory>
#include <string>

#include "hwi/CZD30HWI.h"
#include "model/configuration.h"
#include "model/key_tables.h"

namespace zd30::app {

struct ProgramState {
    // A device object on the backend the environment selects.
    ProgramState() = default;
    // A device object on the given backend (tests, tools).
    explicit ProgramState(std::shared_ptr<HidBackend> backend) : device(std::move(backend)) {}

    std::string language;                // "zh-CN" / "en-US"; set by the table build
    model::KeyTables key_tables;         // name map, translation tables, kind names
    model::Configuration configuration;  // assignments, lists, backlight, counters, edit target
    CZD30HWI device;                     // the one device interface object
    int device_type = 0;                 // DeviceType; 0 none found
    bool dirty = false;                  // configuration changed but not written
    bool busy = false;                   // clicks ignored for a moment
    float scale = 1.0f;                  // set by the main window
    int current_layer = 0;               // 0..5
    bool program2 = false;               // Program2 selected
};

}  // namespace zd30::app
