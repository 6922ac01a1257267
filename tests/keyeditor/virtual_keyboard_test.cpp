// The virtual keyboard: single and combination picks, the six-key limit,
// the double-click pick and the report line.
#include <QPlainTextEdit>
#include <QTest>

#include "key_editor_fixture.h"
#include "skin/element_array.h"
#include "skin/layouts/virtual_keyboard_layout.h"

namespace zd30::keyeditor::testing {
namespace {

// Element id of the key with `code`.
int32_t key_id(int code) {
    // Keys are numbered by code up to 74. Codes from 78 continue at index 74, so code 78 maps to
    // index 74 and code 30 to index 29. Codes 75 to 77 have no key.
    return skin::kVirtualKeyboardKeys.at(code <= 74 ? code - 1 : 74 + code - 78);
}

class VirtualKeyboardTest : public KeyEditorTest {
protected:
    // Every dialog writes into the fixture's shared pick and starts with a zero click wait.
    std::unique_ptr<ZD30DialogVirtual> open(int mode) {
        auto w = std::make_unique<ZD30DialogVirtual>(context, faces(4).virtual_keyboard(), tables(),
                                                     mode, pick, brush);
        w->set_click_wait_ms(0);
        return w;
    }
    // The report box is read only after a render. The language switch in the single-mode test
    // shows that the text follows the current language after rendering.
    QString report(ZD30DialogVirtual& w) {
        w.rendered_image();
        return w.report_box()->toPlainText();
    }
    bool checked(const ZD30DialogVirtual& w, int code) {
        return w.elements()[static_cast<size_t>(skin::find_element(w.elements(), key_id(code)))]
            .checked;
    }
    // The test seeds this pick before opening a dialog and reads the dialog's choice from it
    // afterwards.
    VirtualKeyboardPick pick;
};

// A preset key opens checked. A new click moves the check, and clicking the picked key again
// clears it, setting the key to 0 and the report to "-- --".
TEST_F(VirtualKeyboardTest, SingleModePicksOneKey) {
    pick.key = 30;
    auto w = open(kVirtualSingle);
    EXPECT_TRUE(checked(*w, 30));
    EXPECT_EQ(report(*w), "Single:W");
    click(*w, key_id(43));
    click(*w, key_id(44));
    EXPECT_FALSE(checked(*w, 30));
    EXPECT_FALSE(checked(*w, 43));
    EXPECT_TRUE(checked(*w, 44));
    EXPECT_EQ(pick.key, 44);
    click(*w, key_id(44));
    EXPECT_FALSE(checked(*w, 44));
    EXPECT_EQ(pick.key, 0);
    EXPECT_EQ(report(*w), "Single:-- --");
    language = "zh-CN";
    EXPECT_EQ(report(*w), QString::fromStdWString(L"单键：-- --"));
}

// Opening in combination mode discards any preset combination. Keys stay in click order, and a
// seventh key is refused. Unpicking a key shifts the later ones forward, which frees room for one
// more.
TEST_F(VirtualKeyboardTest, CombinationModeKeepsTheOrderAndRefusesASeventhKey) {
    pick.combination = {1, 2};
    auto w = open(kVirtualCombination);
    EXPECT_TRUE(pick.combination.empty());
    EXPECT_EQ(report(*w), "Combo:-- --");
    click(*w, key_id(67));
    click(*w, key_id(58));
    EXPECT_EQ(report(*w), "Combo:LCTRL+C");
    for (const int code : {43, 44, 45, 46}) click(*w, key_id(code));
    click(*w, key_id(47));  // a seventh
    EXPECT_FALSE(checked(*w, 47));
    EXPECT_EQ(pick.combination, (std::vector<int>{67, 58, 43, 44, 45, 46}));
    click(*w, key_id(58));  // unpicked: the later keys move forward
    EXPECT_EQ(pick.combination, (std::vector<int>{67, 43, 44, 45, 46}));
    click(*w, key_id(47));
    EXPECT_TRUE(checked(*w, 47));
    click(*w, skin::kVirtualKeyboardOk);
    EXPECT_EQ(w->result(), skin::kDialogOk);
}

// With a real click wait, a double-click in single mode picks the key and closes the dialog with
// Ok. In combination mode it only toggles the key once, so the test waits for the pending click to
// settle.
TEST_F(VirtualKeyboardTest, DoubleClickPicksInSingleModeOnly) {
    auto w = open(kVirtualSingle);
    w->set_click_wait_ms(kVirtualClickWaitMs);
    double_click_at(*w, centre_of(*w, key_id(70)));  // Space
    EXPECT_EQ(w->result(), skin::kDialogOk);
    EXPECT_EQ(pick.key, 70);

    auto combo = open(kVirtualCombination);
    combo->set_click_wait_ms(kVirtualClickWaitMs);
    double_click_at(*combo, centre_of(*combo, key_id(70)));
    QTRY_VERIFY(!combo->click_pending());
    EXPECT_EQ(pick.combination, std::vector<int>{70});  // toggled once
    EXPECT_EQ(combo->result(), 0);                      // still open
}

// A release on the title ends nothing; only Cancel closes the dialog, with the cancel result.
TEST_F(VirtualKeyboardTest, CancelAndLabelsEndNothingByThemselves) {
    auto w = open(kVirtualSingle);
    release_at(*w, QPoint(470, 27));  // the title
    QTRY_VERIFY(!w->click_pending());
    EXPECT_EQ(w->result(), 0);
    click(*w, skin::kVirtualKeyboardCancel);
    EXPECT_EQ(w->result(), skin::kDialogCancel);
}

}  // namespace
}  // namespace zd30::keyeditor::testing
