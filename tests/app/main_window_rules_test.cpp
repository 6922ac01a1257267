/*
 * Tests the main window's rules without any window: where the kind bar sits under a key, how the
 * Fn selectors and the program switch pick a layer, and which keys are marked as assigned. The
 * layer tests share a fixture that builds the element array for variant 4 and runs
 * select_initial_layer before each test. The fixture's checked helper finds an element by id and
 * reads its checked flag. Each rule works on the element array alone, so the tests inspect its
 * flags and values directly.
 */
#include <gtest/gtest.h>

#include "app/main_window_rules.h"
#include "skin/element_array.h"
#include "skin/layouts/main_window_layout.h"

namespace zd30::app {
namespace {

using namespace zd30::skin;

// The expected bars fit an inset of (window width − 14) / 2, truncated, taken off both sides after
// dividing by the scale, with the top 4 above the bottom. For example, 229..274 gives (45 − 14) /
// 2 = 15, so 244..259. The doubled window at scale 2 gives the same bar. A width of 10 gives −2,
// so the bar grows to 98..112.
TEST(KindBar, BottomCentreOfTheKeyInDesignPixels) {
    const struct {
        SkinRect window;
        float s;
        SkinRect bar;
    } cases[] = {
        {{229, 200, 274, 247}, 1.0f, {244, 243, 259, 247}},  // 45 wide: inset 15
        {{458, 400, 548, 494}, 2.0f, {244, 243, 259, 247}},
        {{100, 100, 110, 120}, 1.0f, {98, 116, 112, 120}},  // narrower than 14: inset -2
    };
    for (const auto& c : cases) {
        const SkinRect bar = kind_bar(c.window, c.s);
        EXPECT_EQ(bar.left, c.bar.left);
        EXPECT_EQ(bar.top, c.bar.top);
        EXPECT_EQ(bar.right, c.bar.right);
        EXPECT_EQ(bar.bottom, c.bar.bottom);
    }
}

class LayerSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { select_initial_layer(elements); }
    bool checked(int id) const {
        return elements[static_cast<std::size_t>(find_element(elements, id))].checked;
    }
    // main_window_elements(4) lays out the full variant-4 window, so every selector and label id
    // used below exists in it.
    ElementArray elements = main_window_elements(4);
    LayerSelection selection;
};

// The layer numbers fit layer = Fn choice (0 none, 1 right, 2 left) + 3 when the second program is
// on. Right Fn gives 1, and switching the program gives 4. Left Fn then gives 5, and switching
// back gives 2.
TEST_F(LayerSelectionTest, SwitchKeepsTheFnStateAcrossProgrammableKeyboards) {
    ASSERT_TRUE(select_fn(elements, selection, kMainRightFnId));
    EXPECT_EQ(selection.layer, 1);
    toggle_program(elements, selection);
    EXPECT_EQ(selection.layer, 4);
    EXPECT_TRUE(selection.program2);
    EXPECT_TRUE(checked(kMainProgramSwitchId));
    EXPECT_TRUE(checked(kMainProgram2LabelId));
    EXPECT_FALSE(checked(kMainProgram1LabelId));
    EXPECT_TRUE(checked(kMainRightFnId));  // selectors keep their state
    ASSERT_TRUE(select_fn(elements, selection, kMainLeftFnId));
    EXPECT_EQ(selection.layer, 5);
    toggle_program(elements, selection);
    EXPECT_EQ(selection.layer, 2);
    EXPECT_FALSE(selection.program2);
    EXPECT_TRUE(checked(kMainLeftFnLabelId));
    EXPECT_FALSE(checked(kMainRightFnLabelId));
    EXPECT_FALSE(checked(kMainNoFnLabelId));
}

// select_fn returns false when the selector is already checked, and then leaves the layer and the
// labels as they were.
TEST_F(LayerSelectionTest, CheckedSelectorChangesNothing) {
    EXPECT_TRUE(checked(kMainNoFnId));
    EXPECT_FALSE(select_fn(elements, selection, kMainNoFnId));
    EXPECT_EQ(selection.layer, 0);
    EXPECT_TRUE(checked(kMainNoFnLabelId));
}

TEST(AssignedKeys, KeysWithAKindAreChecked) {
    ElementArray elements = main_window_elements(4);
    model::Configuration config;
    model::KeyAssignment single;
    single.kind = 1;
    single.code = 4;
    // This writes key 5 on layer 2 only, so the same key must show as unassigned once layer 0 is
    // marked.
    ASSERT_TRUE(model::write_slot(config, 5, 2, single));
    mark_assigned_keys(elements, config, 2);
    // The key slots run in key order from kMainFirstKeySlot, so key 5 is slot + 4, and its
    // element's value is the key number. key5 is a reference, so the check after the second
    // marking sees the new flag.
    const SkinElement& key5 = elements[static_cast<std::size_t>(kMainFirstKeySlot + 4)];
    ASSERT_EQ(key5.value, 5);
    EXPECT_TRUE(key5.checked);
    EXPECT_FALSE(elements[static_cast<std::size_t>(kMainFirstKeySlot + 5)].checked);
    mark_assigned_keys(elements, config, 0);
    EXPECT_FALSE(key5.checked);
}

}  // namespace
}  // namespace zd30::app
