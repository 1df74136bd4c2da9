/*
 * Runs single Lyra components in isolation and compares their outputs pass by pass. Make builds a
 * bank holding one module with one component, loads it and creates an instance; Step then writes
 * the inputs and calls the update function that lyracompinfo lists for the kind. No events or
 * mixer ticks are involved, so a test decides exactly how many passes a component sees. State kept
 * in the component record carries over from one Step to the next, which is what the tests of
 * latches, envelopes and counters rely on. A test that builds several components removes the
 * system before it calls Make again.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrakinds.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/tests/cLyraFixture.h"
#include "HBFrame/Package/VEVaz/tests/cSndBankBuilder.h"

#include <algorithm>
#include <functional>
#include <set>

namespace
{
using sParam = cLyraBankBuilder::sParam;

// One component of a kind in an instance of its own, stepped by hand.
class SndLyraKinds : public cLyraFixture
{
protected:
    // Returns a reference into the live instance, so it must not be used once the system has been
    // removed. The extra callback runs before the component is added, because it places data in
    // the bank and fills params with the positions it gets back; params is taken by value so that
    // it can be changed there.
    LYRACOMPREC& Make(uint8 kind, uint8 inputs, std::vector<sParam> params = {},
                      const std::function<void(cLyraBankBuilder&, std::vector<sParam>&)>& extra = {})
    {
        LoadLayer(cLyraLayerBuilder());
        cLyraBankBuilder bank(1);
        if (extra)
            extra(bank, params);
        bank.Module(1, 1, 0, -1);
        bank.Component(1, kind, inputs, params);
        const int32 slot = AddBank(bank);
        EXPECT_GE(slot, 0);
        EXPECT_EQ(SNDLYRAI_createinstance(Module(slot), 0), 0);
        mInstance = Instance(slot, 0);
        return mInstance->comps[0];
    }

    int32 Step(LYRACOMPREC& rec, std::initializer_list<int32> inputs = {})
    {
        // Overwrites just the leading inputs given. A call without inputs leaves the values of the
        // previous step in place.
        std::copy(inputs.begin(), inputs.end(), rec.inputs);
        lyracompinfo[rec.comp->kind].update(*mInstance, rec);
        return rec.out[0];
    }

    LYRAINSTANCE* mInstance = nullptr;
};
} // namespace

TEST_F(SndLyraKinds, ATriggerShowsOneForExactlyOnePass)
{
    LYRACOMPREC& trigger = Make(LYRAKIND_TRIGGER, 0);
    // Sets the output by hand. The first pass must still show the 1, and the second clears it.
    trigger.out[0] = 1;
    EXPECT_EQ(Step(trigger), 1);
    EXPECT_EQ(Step(trigger), 0);
    EXPECT_EQ(Step(trigger), 0);
}

TEST_F(SndLyraKinds, ARangeTriggerFiresOnceUntilReArmed)
{
    // Values from 10 to 20 fire the trigger and values from 0 to 5 arm it again.
    LYRACOMPREC& range = Make(LYRAKIND_RANGETRIGGER, 1, {{10}, {20}, {0}, {5}});
    int32 fired = 0;
    int32 previous = 0;
    const auto feed = [&](int32 value, int32 passes)
    {
        for (int32 pass = 0; pass < passes; ++pass)
        {
            const int32 out = Step(range, {value});
            // Counts rising edges, so an output that stayed at 1 over several passes would still
            // count once.
            fired += out == 1 && previous == 0 ? 1 : 0;
            previous = out;
        }
    };
    feed(15, 5);
    EXPECT_EQ(fired, 1);
    feed(8, 3); // outside both ranges: stays latched
    feed(15, 3);
    EXPECT_EQ(fired, 1);
    feed(3, 1);
    feed(15, 3);
    EXPECT_EQ(fired, 2);
}

TEST_F(SndLyraKinds, AnEnvelopeRunsItsPointsAndReleases)
{
    int32 points = -1;
    LYRACOMPREC& envelope = Make(LYRAKIND_ENVELOPE, 1, {},
                                 [&](cLyraBankBuilder& bank, std::vector<sParam>& params)
                                 {
                                     // Two points, each a time in milliseconds and a level: up to
                                     // 127 in 100, then down to 0 in 200. A pass lasts 10 ms, so
                                     // five passes reach 127 * 50 / 100 = 63 and ten reach 127.
                                     points = bank.Values<int32>({100, 127, 200, 0});
                                     params = {{0, points}, {2 | (2 << 16)}, {0}};
                                 });
    EXPECT_EQ(Step(envelope, {1}), 0);
    for (int32 pass = 0; pass < 5; ++pass)
        Step(envelope);
    EXPECT_EQ(envelope.out[0], 63);
    for (int32 pass = 0; pass < 5; ++pass)
        Step(envelope);
    EXPECT_EQ(envelope.out[0], 127);
    EXPECT_EQ(Step(envelope, {2}), 127); // held
    // The hold kept the position, so the fall begins here with 127 - 6 = 121, and the 19 passes
    // below complete its 200 ms.
    EXPECT_EQ(Step(envelope, {1}), 127 - 127 * 10 / 200);
    for (int32 pass = 0; pass < 19; ++pass)
        Step(envelope);
    EXPECT_EQ(envelope.out[0], 0);
    EXPECT_EQ(Step(envelope, {0}), 0);
    EXPECT_EQ(Step(envelope, {1}), 0); // started again from its start level
    // One pass into the rise the level is about 12, so the 127 that follows comes from the release
    // point and not from the current level.
    Step(envelope);
    EXPECT_EQ(Step(envelope, {3}), 127); // release: from the level of point R - 2
    EXPECT_EQ(envelope.state.envelope.segment, 1);
}

TEST_F(SndLyraKinds, ACounterWrapsAndASetValueWins)
{
    LYRACOMPREC& counter = Make(LYRAKIND_COUNTER, 2, {{0}, {3}, {1}});
    std::vector<int32> seen;
    for (int32 clock = 0; clock < 5; ++clock)
    {
        // The first input is the clock, raised and lowered once per count; -1 on the second means
        // that no value is set. After the maximum of 3 the count returns to 0.
        Step(counter, {1, -1});
        seen.push_back(Step(counter, {0, -1}));
    }
    EXPECT_EQ(seen, (std::vector<int32>{1, 2, 3, 0, 1}));
    EXPECT_EQ(Step(counter, {1, 2}), 2);
    EXPECT_EQ(Step(counter, {0, 2}), 2);
}

TEST_F(SndLyraKinds, RandomWithoutRepeatGivesEveryValueBeforeARepeat)
{
    LYRACOMPREC& random = Make(LYRAKIND_RANDOM, 1, {{0}, {3}, {0}, {2}});
    for (int32 round = 0; round < 3; ++round)
    {
        std::set<int32> values;
        // Four picks from the four values 0 to 3. The set merges duplicates, so it equals the full
        // range only if no value came twice in the round.
        for (int32 pick = 0; pick < 4; ++pick)
        {
            values.insert(Step(random, {1}));
            Step(random, {0});
        }
        EXPECT_EQ(values, (std::set<int32>{0, 1, 2, 3})) << "round " << round;
    }
}

TEST_F(SndLyraKinds, AnEmptyRandomRangeLeavesTheOutput)
{
    // The minimum of 5 lies above the maximum of 4, so there is nothing to pick and the earlier
    // output stays.
    LYRACOMPREC& random = Make(LYRAKIND_RANDOM, 1, {{5}, {4}, {0}, {1}});
    random.out[0] = 77;
    EXPECT_EQ(Step(random, {1}), 77);
}

TEST_F(SndLyraKinds, AnOscillatorOfOneSecondAdvances655ATick)
{
    LYRACOMPREC& oscillator = Make(LYRAKIND_OSCILLATOR, 2, {{2}});
    // Step fills the inputs directly and does not touch this field, so the test sets it itself.
    oscillator.received = 2;
    Step(oscillator, {1000, 1000});
    // 65536 * 10 / 1000 is 655.36, cut to 655, for a tick of 10 ms in a period of one second.
    EXPECT_EQ(oscillator.state.oscillator.increment, 655);
    EXPECT_EQ(oscillator.state.oscillator.phase, 655);
    Step(oscillator);
    EXPECT_EQ(oscillator.state.oscillator.phase, 1310);
    // 1310000 >> 15 is 39, which gives -961.
    EXPECT_EQ(oscillator.out[0], (1310 * 1000 >> 15) - 1000);
}

TEST_F(SndLyraKinds, ArithmeticKindsAndTheirZeroDivisors)
{
    struct sCase
    {
        const char* what;
        uint8 kind;
        std::vector<sParam> params;
        std::initializer_list<int32> inputs;
        int32 out;
    };
    // Division treats its inputs as unsigned: -2 is 0xFFFFFFFE, and half of that is 0x7FFFFFFF.
    // Scale divides by 100 after each factor, so 1000 becomes 500 and then 100, while a divisor of
    // 0 passes the first input through. The multiplexer's selector counts from 1. The maximum
    // starts from 0, so two negative inputs give 0.
    const sCase cases[] = {
        {"divide", LYRAKIND_DIVIDE, {}, {7, 2}, 3},
        {"divide by 0", LYRAKIND_DIVIDE, {}, {7, 0}, 0},
        {"divide unsigned", LYRAKIND_DIVIDE, {}, {-2, 2}, 0x7FFFFFFF},
        {"modulo", LYRAKIND_MODULO, {}, {7, 3}, 1},
        {"modulo by 0", LYRAKIND_MODULO, {}, {7, 0}, 0},
        {"add to its maximum", LYRAKIND_ADD, {{3}, {10}}, {4, 5, 6}, 10},
        {"subtract to its minimum", LYRAKIND_SUBTRACT, {{-3}}, {1, 9}, -3},
        {"multiply to its maximum", LYRAKIND_MULTIPLY, {{1000}}, {100, 100}, 1000},
        {"scale", LYRAKIND_SCALE, {{100}, {3}}, {1000, 50, 20}, 100},
        {"scale without divisor", LYRAKIND_SCALE, {{0}, {3}}, {1000, 50, 20}, 1000},
        {"multiplexer", LYRAKIND_MULTIPLEXER, {}, {2, 5, 6}, 6},
        {"multiplexer past its inputs", LYRAKIND_MULTIPLEXER, {}, {9, 5, 6}, 0},
        {"maximum", LYRAKIND_MAXIMUM, {{2}}, {-5, -6}, 0},
        {"minimum", LYRAKIND_MINIMUM, {{2}}, {-5, 7}, -5},
        {"warp", LYRAKIND_WARP, {}, {42}, 42},
    };
    for (const sCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        SNDLYRA_removesystem();
        LYRACOMPREC& rec = Make(item.kind, static_cast<uint8>(item.inputs.size()), item.params);
        EXPECT_EQ(Step(rec, item.inputs), item.out);
    }
}

TEST_F(SndLyraKinds, ATableWithoutSpanGivesItsFirstEntry)
{
    // The returned pointer lasts until the next call, which removes the system; each use below
    // steps the component at once.
    const auto table = [this](int16 low, int16 high)
    {
        SNDLYRA_removesystem();
        return &Make(LYRAKIND_TABLE, 1, {},
                     [&](cLyraBankBuilder& bank, std::vector<sParam>& params)
                     {
                         const int32 entries = bank.Values<int16>({5, 6, 7});
                         // The second parameter packs the entry count of 3 into its low half and
                         // the lower bound into its high half.
                         params = {{0, entries}, {3 | (low << 16)}, {static_cast<uint16>(high)}};
                     });
    };
    // 50 lies halfway between 0 and 100 and picks the middle entry, and 500 is held to the last
    // one. With equal bounds there is no span to divide by, so the first entry is used.
    EXPECT_EQ(Step(*table(0, 100), {50}), 6);
    EXPECT_EQ(Step(*table(0, 100), {500}), 7);
    EXPECT_EQ(Step(*table(10, 10), {50}), 5);
}

TEST_F(SndLyraKinds, ADelayLineShorterThanATickHoldsOneEntry)
{
    LYRACOMPREC& line = Make(LYRAKIND_DELAYLINE, 2, {{5}});
    // 5 ms is less than one 10 ms tick, yet the line keeps one entry, so the value written comes
    // out in the same pass.
    EXPECT_EQ(line.state.line.entries, 1);
    EXPECT_EQ(Step(line, {9, 100}), 9);
}

TEST_F(SndLyraKinds, ARampReachesItsTargetInItsTime)
{
    LYRACOMPREC& ramp = Make(LYRAKIND_RAMP, 3);
    Step(ramp, {100, 4096, 1000});
    std::vector<int32> seen;
    for (int32 pass = 0; pass < 12; ++pass)
        seen.push_back(Step(ramp));
    EXPECT_EQ(seen[0], 100);
    // The output climbs by 100 a pass, so it arrives at 1000 on the tenth of these passes and
    // stays there.
    EXPECT_EQ(seen[8], 900);
    EXPECT_EQ(seen[11], 1000);
}

TEST_F(SndLyraKinds, APlayerPastItsTableOrWithoutOnePlaysAccordingly)
{
    const std::vector<uint8> sounds = cSndBankBuilder()
                                          .Patch()
                                          .Mono16(std::vector<int16>(2205, 500), true)
                                          .Patch()
                                          .Mono16(std::vector<int16>(2205, 500), true)
                                          .Build();
    for (const bool empty : {false, true})
    {
        SCOPED_TRACE(empty ? "empty table" : "index past the table");
        SNDLYRA_removesystem();
        LYRACOMPREC& player = Make(LYRAKIND_PLAYER, 11, {},
                                   [&](cLyraBankBuilder& bank, std::vector<sParam>& params)
                                   {
                                       bank.SoundBank(sounds);
                                       const std::vector<int32> words =
                                           empty ? std::vector<int32>{} : std::vector<int32>{0x4000, 0x4001};
                                       params = {{0, bank.PlayerTable(words)}};
                                   });
        // The seventh input is the table index and the eighth starts the player. Index 7 is past
        // the two words, so the last one, 0x4001, is played and selects patch 1. With an empty
        // table nothing starts.
        Step(player, {0x1000, 0x1000, 0x7FFF, 0, 0, 0, 7, 1, 0xFFFF, 0, 0x7FFF});
        EXPECT_EQ(player.out[0], empty ? 0 : 1);
        EXPECT_EQ(player.state.player.patchword, empty ? 0 : 0x4001);
        if (!empty)
        {
            EXPECT_EQ(sndgs.voices[SNDVOICEI_get(player.state.player.handle)].patch, 1);
        }
        Step(player);
        // Dropping the eighth input to 0 stops the voice, and the player forgets its handle.
        Step(player, {0x1000, 0x1000, 0x7FFF, 0, 0, 0, 7, 0});
        EXPECT_EQ(player.out[0], 0);
        EXPECT_EQ(player.state.player.handle, -1);
    }
}
