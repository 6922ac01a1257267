// What 93TKCTL prints for counters and profiles.
#include "cli/reports.h"

#include <gtest/gtest.h>

#include "jobs/job_routines.h"

namespace zd30::cli {
namespace {

// Counts are stored from key 1 onward and slot 0 stays zero, so {5, 0, 9, 9, 2} gives keys 1 to 5
// those counts before the most and least keys are ranked.
model::PressCounters ranked(std::vector<int> counts) {
    model::PressCounters counters{};
    std::copy(counts.begin(), counts.end(), counters.begin() + 1);
    jobs::rank_press_counters(counters);
    return counters;
}

// Only text ended by '\n' becomes a line, so a final line without a newline is dropped and would
// make the size checks fail.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

TEST(ReportsTest, CounterTableNamesTheMostAndLeastPressedKeys) {
    const std::vector<std::string> table = lines(counters_table(ranked({5, 0, 9, 9, 2})));
    // One heading line, one row for each of the 68 keys, and two summary lines.
    ASSERT_EQ(table.size(), 1u + 68u + 2u);
    EXPECT_NE(table[3].find(" 9"), std::string::npos) << table[3];
    // Keys 3 and 4 both have 9 presses and key 3 is named, so a tie goes to the lower key.
    // rfind(..., 0) == 0 checks that the line starts with the text.
    EXPECT_EQ(table[69].rfind("Most pressed:  key 3 \"", 0), 0u) << table[69];
    // Key 5, with 2 presses, is named rather than key 2 or keys 6 to 68, which have 0, so keys
    // with no presses are never the least pressed.
    EXPECT_EQ(table[70].rfind("Least pressed: key 5 \"", 0), 0u) << table[70];

    const std::vector<std::string> none = lines(counters_table(ranked({})));
    // When every count is zero, neither summary names a key.
    EXPECT_EQ(none[69], "Most pressed:  none");
    EXPECT_EQ(none[70], "Least pressed: none");
}

TEST(ReportsTest, CounterCsvHasOneRowPerKeyWithFlags) {
    const std::vector<std::string> csv = lines(counters_csv(ranked({5, 0, 9, 9, 2})));
    ASSERT_EQ(csv.size(), 69u);
    EXPECT_EQ(csv[0], "key,caption,count,most,least");
    auto ends_with = [](const std::string& s, const std::string& tail) {
        return s.ends_with(tail);
    };
    // Each row ends with the count, then the most flag, then the least flag. Key 4 ties key 3 at 9
    // presses but carries no most flag.
    EXPECT_TRUE(ends_with(csv[1], ",5,0,0")) << csv[1];
    EXPECT_TRUE(ends_with(csv[3], ",9,1,0")) << csv[3];
    EXPECT_TRUE(ends_with(csv[4], ",9,0,0")) << csv[4];
    EXPECT_TRUE(ends_with(csv[5], ",2,0,1")) << csv[5];
    for (const std::string& row : csv) {
        // Captions that hold a comma are quoted, so every row has five fields.
        int fields = 1;
        bool quoted = false;
        for (char c : row) {
            // A quote switches the quoted state, so commas inside a quoted caption are not counted
            // as field separators.
            if (c == '"') quoted = !quoted;
            if (c == ',' && !quoted) ++fields;
        }
        EXPECT_EQ(fields, 5) << row;
    }
}

TEST(ReportsTest, KeyListingShowsKindAndLabelOfTheChosenLayers) {
    const model::KeyTables tables = model::build_key_tables();
    model::Configuration config;
    model::reset_to_defaults(config, 3);
    config.kinds[model::slot_index(2, 4)] = model::kKindCombo;
    config.sequences[model::slot_index(2, 4)].append(L"A");
    config.sequences[model::slot_index(2, 4)].append(L"B");

    const std::vector<std::string> layer4 = lines(key_listing(tables, config, 4));
    ASSERT_EQ(layer4.size(), 69u);
    EXPECT_EQ(layer4[0], "Layer 4 (Program2, right FN)");
    // Row 2 of the listing is the slot changed above, and its combo sequence is shown joined by "
    // | ".
    EXPECT_NE(layer4[2].find("A | B"), std::string::npos) << layer4[2];
    // A layer of -1 lists six layers, each as a heading followed by 68 rows.
    EXPECT_EQ(lines(key_listing(tables, config, -1)).size(), 6u * 69u);
}

}  // namespace
}  // namespace zd30::cli
