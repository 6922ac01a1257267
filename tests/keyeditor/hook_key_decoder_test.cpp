// Decoding WM_HOOK_KEY: the release bit, the keypad Enter, the side of a
// Shift without one, and the delay since the previous message.
#include "keyeditor/hook_key_decoder.h"

#include <gtest/gtest.h>

namespace zd30::keyeditor {
namespace {

using namespace std::chrono_literals;

constexpr WPARAM kUp = WPARAM{1} << 31;
constexpr WPARAM kSystem = WPARAM{1} << 30;
constexpr LPARAM kExtended = LPARAM{1} << 24;

struct FakeTime {
    std::chrono::steady_clock::time_point now{};
    HookKeyDecoder::Clock clock() {
        return [this] { return now; };
    }
};

TEST(HookKeyDecoder, GivesTheEventCodeOfEachMessage) {
    struct Case {
        WPARAM wparam;
        LPARAM lparam;
        bool release;
        int event_code;
    };
    const Case cases[] = {
        {0x41, 0, false, 0x41},
        {0x41 | kUp, 0, true, 512 + 0x41},
        {0x41 | kSystem, 0, false, 0x41},  // the system bit is not used
        {0x12 | kUp | kSystem, 0, true, 512 + 0x12},
        {0x0D, 0, false, 0x0D},           // main Enter
        {0x0D, kExtended, false, 0x10D},  // keypad Enter
        {0x0D | kUp, kExtended, true, 0x10D + 512},
        {0x26, kExtended, false, 0x26},  // other extended keys keep their code
        {0xA1, 0, false, 0xA1},
        {0x1FF41, 0, false, 0x41},  // only bits 0..7 are the key
    };
    HookKeyDecoder decoder;
    for (const Case& c : cases) {
        const HookKey key = decoder.decode(c.wparam, c.lparam);
        EXPECT_EQ(key.release, c.release) << std::hex << c.wparam;
        EXPECT_EQ(key.event_code, c.event_code) << std::hex << c.wparam;
    }
}

TEST(HookKeyDecoder, MeasuresTheDelaySinceTheLastMessageUpTo65535Ms) {
    FakeTime time;
    HookKeyDecoder decoder(time.clock());
    HookKey key = decoder.decode(0x41, 0);
    EXPECT_FALSE(key.elapsed_ms) << "the first message has no delay";
    decoder.remember(key);
    EXPECT_EQ(decoder.last_event_code(), 0x41);

    const struct {
        std::chrono::microseconds step;
        int ms;
    } steps[] = {{0ms, 0},         {1999us, 1},      {120ms, 120},
                 {65535ms, 65535}, {65536ms, 65535}, {10min, 65535}};
    for (const auto& s : steps) {
        time.now += s.step;
        key = decoder.decode(0x41 | kUp, 0);
        ASSERT_TRUE(key.elapsed_ms);
        EXPECT_EQ(*key.elapsed_ms, s.ms);
        decoder.remember(key);
    }

    decoder.reset_time();
    time.now += 5s;
    EXPECT_FALSE(decoder.decode(0x41, 0).elapsed_ms);
}

TEST(HookKeyDecoder, ADelayCountsFromTheLastRememberedMessage) {
    FakeTime time;
    HookKeyDecoder decoder(time.clock());
    decoder.remember(decoder.decode(0x41, 0));
    time.now += 500ms;
    decoder.decode(0x41, 0);  // a message nobody remembered
    time.now += 30ms;
    EXPECT_EQ(decoder.decode(0x41 | kUp, 0).elapsed_ms, 530);
}

TEST(HookKeyDecoder, TellsTheSideOfAShiftWithoutOne) {
    ShiftStates states;
    HookKeyDecoder decoder({}, [&] { return states; });
    struct Step {
        ShiftStates now;
        WPARAM wparam;
        int vk;
    };
    const Step steps[] = {
        {{true, false}, 0x10, 0xA0},         // left down now
        {{false, true}, 0x10, 0xA1},         // right down now
        {{false, false}, 0x10, 0x10},        // neither: stays
        {{true, false}, 0x10 | kUp, 0xA0},   // left changed since the last release
        {{true, false}, 0x10 | kUp, 0x10},   // nothing changed
        {{true, true}, 0x10 | kUp, 0xA1},    // right changed
        {{false, false}, 0x10 | kUp, 0xA0},  // both changed: left first
        {{false, false}, 0xA1, 0xA1},        // a sided Shift is taken as it is
    };
    for (const Step& s : steps) {
        states = s.now;
        EXPECT_EQ(decoder.decode(s.wparam, 0).vk, s.vk);
    }
}

TEST(HookKeyDecoder, WithoutAReaderAnswersFromTheShiftKeysItHasSeen) {
    HookKeyDecoder decoder;
    decoder.decode(0xA1, 0);
    EXPECT_EQ(decoder.decode(0x10, 0).vk, 0xA1);
    decoder.decode(0xA1 | kUp, 0);
    decoder.decode(0xA0, 0);
    EXPECT_EQ(decoder.decode(0x10, 0).vk, 0xA0);
}

}  // namespace
}  // namespace zd30::keyeditor
