/*
 * Tests a channel's frequency ramps. AdjustUP and AdjustDOWN step the frequency register towards
 * the target taken from CurFreq, and RampDownFreq steps it down to the bottom. Each parameter case
 * counts how many calls a ramp takes and checks that both generators end at the register's value
 * in hertz. The pair tests link channel 1 to channel 2 as its beat partner and check which of the
 * two moves first.
 */
#include "ChannelRig.h"

#include "channel/FrequencyRamp.h"

#include <gtest/gtest.h>

namespace {

enum class Op { Up, Down, ToBottom };

struct RampCase {
    const char* name;
    int channel;
    Op op;
    int from;    // register
    double freq; // CurFreq
    int ticks;
};

class RampCount : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampCount, TakesTheGivenNumberOfTicks)
{
    const RampCase& c = GetParam();
    FakeClock clock;
    ChannelRig rig(c.channel, clock);
    rig.controls.frequencyRegister.setPosition(c.from);
    rig.state().CurFreq = c.freq;
    // The register value the ramp must end on: CurFreq in hundredths of a hertz, bounded to
    // 1..2200000.
    const int target = FrequencyRamp::target(c.freq);

    int ticks = 0;
    // Capped at 1000 calls, so a ramp that never ends fails the count instead of hanging.
    while (ticks < 1000) {
        const int before = rig.frequencyRegister();
        switch (c.op) {
        case Op::Up:
            rig.channel.AdjustUP();
            break;
        case Op::Down:
            rig.channel.AdjustDOWN();
            break;
        case Op::ToBottom:
            rig.channel.RampDownFreq();
            break;
        }
        if (rig.frequencyRegister() == before)
            break; // nothing moved: the ramp was already done
        ++ticks;
        // RampDownFreq is done when CurFreq reaches zero, the other two when the register reaches
        // the target.
        if (c.op == Op::ToBottom ? rig.state().CurFreq == 0 : rig.frequencyRegister() == target)
            break;
    }
    EXPECT_EQ(ticks, c.ticks);
    // ToBottom leaves the register at 1, its lowest position.
    EXPECT_EQ(rig.frequencyRegister(), c.op == Op::ToBottom ? 1 : target);
    // The generators follow the register.
    EXPECT_DOUBLE_EQ(rig.generator.frequency, rig.frequencyRegister() / 100.0);
    EXPECT_DOUBLE_EQ(rig.monitorGenerator.frequency, rig.frequencyRegister() / 100.0);
}

// Channels 1 and 2 take different counts (50 and 47) for the same downward ramp, so the step
// depends on the channel.
INSTANTIATE_TEST_SUITE_P(Ramps, RampCount,
                         ::testing::Values(RampCase{"UpTo1000Hz", 1, Op::Up, 1, 1000, 47},
                                           RampCase{"UpTo22000Hz", 1, Op::Up, 1, 22000, 131},
                                           RampCase{"DownFrom1000HzChannel1", 1, Op::Down, 100000, 0, 50},
                                           RampCase{"DownFrom1000HzChannel2", 2, Op::Down, 100000, 0, 47},
                                           RampCase{"ToBottomFrom1000Hz", 1, Op::ToBottom, 100000, 1000, 24},
                                           RampCase{"ToBottomFrom528Hz", 2, Op::ToBottom, 52800, 528, 7},
                                           // Out of the register's range: bounded, so reached.
                                           RampCase{"UpTo30000HzStopsAtTop", 1, Op::Up, 1, 30000, 131},
                                           RampCase{"DownBelowBottomStopsAt1", 1, Op::Down, 600, 0.001, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RampTarget, IsTheRegisterValueBoundedToItsRange)
{
    EXPECT_EQ(FrequencyRamp::target(1000), 100000);
    EXPECT_EQ(FrequencyRamp::target(528.5), 52850);
    // 30000 Hz would be 3000000, so it is bounded to the top of 2200000, which is 22000 Hz; 0 and
    // below give 1.
    EXPECT_EQ(FrequencyRamp::target(30000), 2200000);
    EXPECT_EQ(FrequencyRamp::target(0), 1);
    EXPECT_EQ(FrequencyRamp::target(-5), 1);
    EXPECT_EQ(FrequencyRamp::target(1e300), 2200000);
}

// Channel 1 drives channel 2 as beat partner.
class PartnerRamp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only channel 1 is linked, so the coupling runs from channel 1 to channel 2 alone.
        p.one.state().BeatLink = true;
        p.one.controls.frequencyRegister.setPosition(100000);
        p.one.state().CurFreq = 500;
    }
    ChannelPair p;
};

TEST_F(PartnerRamp, AdjustDownMovesAHigherPartnerFirstTowardsItsOwnTarget)
{
    p.two.controls.frequencyRegister.setPosition(100700);
    p.two.state().CurFreq = 1000;
    p.one.channel.AdjustDOWN();
    EXPECT_EQ(p.two.frequencyRegister(), 100450); // channel 2's step of 250
    EXPECT_EQ(p.one.frequencyRegister(), 100000);

    // Partner at its own target: neither moves.
    p.two.state().CurFreq = 1004.5;
    p.one.channel.AdjustDOWN();
    EXPECT_EQ(p.two.frequencyRegister(), 100450);
    EXPECT_EQ(p.one.frequencyRegister(), 100000);
}

TEST_F(PartnerRamp, AdjustDownTakesAPartnerNotAboveDownToTheBottomAlongside)
{
    p.two.controls.frequencyRegister.setPosition(100000);
    p.two.state().CurFreq = 1000;
    p.one.channel.AdjustDOWN();
    EXPECT_EQ(p.two.frequencyRegister(), 50000); // RampDownFreq step of the partner
    // Channel 1 steps down alongside, by 2500 from 100000.
    EXPECT_EQ(p.one.frequencyRegister(), 97500);
}

TEST_F(PartnerRamp, RampDownFreqMovesOnlyAHigherPartner)
{
    p.two.controls.frequencyRegister.setPosition(200000);
    // The partner sits above channel 1, so only the partner steps, from 200000 to 150000.
    p.one.channel.RampDownFreq();
    EXPECT_EQ(p.two.frequencyRegister(), 150000);
    EXPECT_EQ(p.one.frequencyRegister(), 100000);

    // The coupling never runs back: channel 2 does not move channel 1.
    p.two.channel.RampDownFreq();
    EXPECT_EQ(p.one.frequencyRegister(), 100000);
}

} // namespace
