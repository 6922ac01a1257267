#pragma once
// What the key editor tests share: the real faces from lib93TKRES, the
// program-wide tables, a configuration reset for a variant, and clicks on
// elements by id.

#include <gtest/gtest.h>

#include <QBrush>
#include <memory>
#include <string>

#include "keyeditor/CZD30DialogKeyMapSettings.h"
#include "keyeditor/ZD30DialogVirtual.h"
#include "model/configuration.h"
#include "model/key_tables.h"
#include "skin/font_table.h"
#include "skin/scripted_window_services.h"
#include "skin/skinned_dialog.h"

namespace zd30::keyeditor::testing {

const model::KeyTables& tables();

// The faces of the key settings pages for a variant, the scroll bar skin and
// the virtual keyboard, decoded from lib93TKRES.
const KeySettingsFaces& faces(int device_type, int resolution = 1);

// Element `id`'s centre in window pixels, among the elements `accepted`.
QPoint centre_of(const skin::SkinnedDialog& w, int32_t id);

// A released left click at window point `p` followed by the end of the
// double-click wait; a double click (press, release, double-click, release).
void release_at(QWidget& w, QPoint p);
void double_click_at(QWidget& w, QPoint p);

class KeyEditorTest : public ::testing::Test {
protected:
    KeyEditorTest();

    // Resets the configuration for `device_type` and sets the edit target.
    void reset(int device_type, int key, int layer);
    // Gives the combination, macro and emulation libraries one empty entry
    // each ("C1", "M1", "E1"), to record into.
    void give_each_library_one_entry();

    // The key settings window on the current configuration, with a short
    // double-click wait.
    std::unique_ptr<CZD30DialogKeyMapSettings> open_window();

    // Clicks element `id` of `w` and waits until the click is acted on.
    void click(CZD30DialogKeyMapSettings& w, int32_t id);
    void click(ZD30DialogVirtual& w, int32_t id);

    std::string language = "en-US";
    float scale = 1.0f;
    skin::FontTable fonts;
    skin::ScriptedWindowServices services;
    skin::SkinContext context{language, scale, fonts, services};
    QBrush brush{QColor(20, 20, 20)};
    model::Configuration config;
    int device_type = 4;
};

}  // namespace zd30::keyeditor::testing
