/*
 * Checks a single ambience layer from the outside: a test writes tuning into an exemplar, runs
 * passes over chosen cells and compares the posted events with the expected ones. Most behaviour
 * shows up as a difference between passes, so the tests clear the recorder between steps to see
 * what one step sent. Zoom, sound detail and the sound switches are set on the shared context
 * before the pass or call that should notice them. Positions follow from cells 16 m wide, whose
 * centre lies at 16 * cell + 8.
 */
#include "VQMAudio/Ambience/VQMAmbienceScoreEvents.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/tests/Ambience/AmbienceLayerFixture.h"

#include <string>

namespace
{
namespace score = nVQMAmbienceScoreEvent;
using AmbienceLayer = AmbienceLayerFixture;

// Written to kPropInputSource, this makes the layer's input follow mContext.mZoom, which lets a
// test silence or wake a layer by setting one number.
constexpr uint32 kZoomInput = 4;
} // namespace

TEST_F(AmbienceLayer, PlaysOnlyWhenItsStateFiltersHold)
{
    struct Case
    {
        const char* name;
        std::vector<uint32> allOf, noneOf, anyOf;
        bool active;
    };
    // A layer needs at least one state filter that decides in its favour. Each state in the first
    // list must hold, no state in the second may hold, and a third list that is not empty needs a
    // holding state of its own: {kHolds} with {kEveryCell} in the third list stays inactive,
    // because a cell filter does not count as a state.
    const Case cases[] = {
        {"no filter", {}, {}, {}, false},
        {"a state that holds", {kHolds}, {}, {}, true},
        {"a state that fails", {kFails}, {}, {}, false},
        {"a state that must not hold holds", {kHolds}, {kHolds}, {}, false},
        {"one of two holds", {}, {}, {kFails, kHolds}, true},
        {"none of the third list holds", {}, {}, {kFails}, false},
        {"only cell filters in the third list", {}, {}, {kEveryCell}, false},
        {"no state filter at all", {kEveryCell}, {kNoCell}, {}, false},
        {"cells in the third list without a state", {kHolds}, {}, {kEveryCell}, false},
        {"an unknown class is left out", {kUnknown, kHolds}, {}, {}, true},
        {"only an unknown class", {kUnknown}, {}, {}, false},
    };
    for (const Case& c : cases)
    {
        cVQMAudioAmbienceLayer& layer = Make(
            [&c](cIKZPropertyHolder* exemplar)
            {
                Filters(exemplar, tTuning::kListAllOf, c.allOf);
                Filters(exemplar, tTuning::kListNoneOf, c.noneOf);
                Filters(exemplar, tTuning::kListAnyOf, c.anyOf);
            });
        // No cells are handed in, so the outcome rests on the state filters alone.
        Pass(layer, {});
        EXPECT_EQ(layer.CanHandle(), c.active) << c.name;
        EXPECT_EQ(layer.IsActive(), c.active) << c.name;
    }
}

TEST_F(AmbienceLayer, WithTheSoundOffNothingPlaysWhateverWasWorkedOut)
{
    cVQMAudioAmbienceLayer& layer =
        Make([](cIKZPropertyHolder* exemplar) { Filters(exemplar, tTuning::kListAllOf, {kHolds}); });
    Pass(layer, {});
    EXPECT_TRUE(layer.CanHandle());
    // No pass runs between these checks. CanHandle has to consult the sound switch on each call,
    // and the result of the earlier pass must survive the switch going off and on.
    mContext.mbSoundEnabled = false;
    EXPECT_FALSE(layer.CanHandle());
    mContext.mbSoundEnabled = true;
    EXPECT_TRUE(layer.CanHandle());
}

TEST_F(AmbienceLayer, LayersAskingForTheSameCellShareOneLookUp)
{
    const auto setup = [](cIKZPropertyHolder* exemplar) {
        Filters(exemplar, tTuning::kListAllOf, {kHolds, kEveryCell});
    };
    cVQMAudioAmbienceLayer& first = Make(setup);
    cVQMAudioAmbienceLayer& second = Make(setup);
    first.BeginUpdate({0, 0, 100, 100});
    second.BeginUpdate({0, 0, 100, 100});
    first.HandleCell(3, 4);
    second.HandleCell(3, 4);
    // Both layers asked for cell (3, 4), and the second was served from the first one's look-up.
    EXPECT_EQ(mContext.mCellCentreQueries, 1);
    first.HandleCell(3, 5);
    first.HandleCell(3, 4);
    // Just the latest cell is remembered: (3, 5) is the second look-up and replaces (3, 4), so
    // coming back to (3, 4) costs a third.
    EXPECT_EQ(mContext.mCellCentreQueries, 3);
}

TEST_F(AmbienceLayer, AScoreStartsWithItsDistancesAndTheDetailScalesItsPlayPercent)
{
    // Pairs of sound detail and expected play percent. Each step from 0 to 2 adds 25 points, and a
    // detail of 7 gets the same 100 as 2.
    const std::pair<int32, uint32> cases[] = {{0, 50}, {1, 75}, {2, 100}, {7, 100}};
    for (const auto& [detail, percent] : cases)
    {
        mContext.mSoundDetail = detail;
        // The recorder is shared with the layers of the earlier turns, so it is emptied before the
        // exact order of events is compared.
        mContext.mSounds.Clear();
        cVQMAudioAmbienceLayer& layer = Make(
            [](cIKZPropertyHolder* exemplar)
            {
                Filters(exemplar, tTuning::kListAllOf, {kHolds});
                cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropScoreKeys,
                                                  std::vector<uint32>{1, 2, 3});
                cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropMinDistancePercent, uint32(50));
            });
        Pass(layer, {});
        // Distances go out before the score plays, volume and play percent after it. The whole
        // list is compared, so an extra event fails the test too.
        const std::vector<uint32> order = {score::kLoad, score::kSetDistances, score::kPlay,
                                           score::kSetVolume, score::kSetPlayPercent};
        EXPECT_EQ(mContext.mSounds.Ids(), order) << detail;
        // The odd last word of the key list names no score.
        EXPECT_EQ(Posted(score::kLoad).size(), 1u);
        EXPECT_EQ(Posted(score::kLoad)[0].data[1], 1u);
        EXPECT_EQ(Posted(score::kLoad)[0].data[2], 2u);
        // Half of the nearest listener distance, 73 m, and 16 times that.
        EXPECT_EQ(Posted(score::kSetDistances)[0].data[0], 36u);
        // The factor applies to the distance already cut to a whole number: 73 * 0.5 = 36.5
        // becomes 36, and 36 * 16 = 576, where 36.5 * 16 would give 584.
        EXPECT_EQ(Posted(score::kSetDistances)[0].data[1], 576u);
        EXPECT_EQ(Posted(score::kPlay)[0].data[0], 0u);
        EXPECT_EQ(Posted(score::kSetVolume)[0].data[0], 100u);
        EXPECT_EQ(Posted(score::kSetPlayPercent)[0].data[0], percent) << detail;
        // Nothing changed: nothing more is sent.
        mContext.mSounds.Clear();
        // The layer has to remember what it last sent, or each pass would post the same values
        // again.
        Pass(layer, {});
        EXPECT_TRUE(mContext.mSounds.Ids().empty());
    }
}

TEST_F(AmbienceLayer, APlayPercentOfZeroFadesTheScoreAndItsReturnStartsItAgain)
{
    cVQMAudioAmbienceLayer& layer = Make(
        [](cIKZPropertyHolder* exemplar)
        {
            Filters(exemplar, tTuning::kListAllOf, {kHolds});
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropScoreKeys, std::vector<uint32>{1, 2});
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropInputSource, kZoomInput);
            // The points are pairs of input and output: zoom 0 gives 0 percent, zoom 1 gives 60,
            // and inputs past the last point, such as 2 and 3 here, stay at 60.
            Curve(exemplar, tTuning::kPropPlayPercentCurve, {0, 0, 1, 60});
        });
    mContext.mZoom = 2;
    Pass(layer, {});
    mContext.mSounds.Clear();
    mContext.mZoom = 0;
    Pass(layer, {});
    EXPECT_EQ(mContext.mSounds.Ids(), std::vector<uint32>{score::kFadeOut});
    // A second pass at zero must not fade again, so the recorder still holds the single event of
    // the pass before.
    Pass(layer, {});
    EXPECT_EQ(mContext.mSounds.Ids(), std::vector<uint32>{score::kFadeOut});

    mContext.mSounds.Clear();
    mContext.mZoom = 3;
    Pass(layer, {});
    // There is no kLoad in this list: the fade leaves the score loaded, so a restart begins with
    // the distances.
    const std::vector<uint32> restart = {score::kSetDistances, score::kPlay, score::kSetVolume,
                                         score::kSetPlayPercent};
    EXPECT_EQ(mContext.mSounds.Ids(), restart);
    EXPECT_EQ(Posted(score::kSetPlayPercent)[0].data[0], 60u);
}

TEST_F(AmbienceLayer, PausingFadesThePlayingScores)
{
    cVQMAudioAmbienceLayer& layer = Make(
        [](cIKZPropertyHolder* exemplar)
        {
            Filters(exemplar, tTuning::kListAllOf, {kHolds});
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropScoreKeys, std::vector<uint32>{1, 2});
        });
    Pass(layer, {});
    mContext.mSounds.Clear();
    layer.Pause(true);
    EXPECT_EQ(mContext.mSounds.Ids(), std::vector<uint32>{score::kFadeOut});
    mContext.mSounds.Clear();
    // Resuming posts kPlay by itself, with no pass in between.
    layer.Pause(false);
    EXPECT_EQ(Posted(score::kPlay).size(), 1u);
}

TEST_F(AmbienceLayer, TheScoreDivisionsSitAtTheGroupCentresUnlessItPlaysHeadRelative)
{
    for (uint32 mode : {uint32(tTuning::kGroupShared), uint32(tTuning::kGroupHeadRelative)})
    {
        // The number of players before Make is the index of the one this layer will get, since
        // earlier turns of the loop leave theirs in the list.
        const size_t player = mContext.mPlayers.size();
        mContext.mSounds.Clear();
        cVQMAudioAmbienceLayer& layer = Make(
            [mode](cIKZPropertyHolder* exemplar)
            {
                Filters(exemplar, tTuning::kListAllOf, {kHolds, kEveryCell});
                cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropScoreKeys,
                                                  std::vector<uint32>{1, 2});
                cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropGroupMode, mode);
            });
        // Two cells within one group's radius, one far away.
        Pass(layer, {{0, 0}, {1, 0}, {20, 20}});
        const cFakeTarnPlayer& divisions = *mContext.mPlayers[player];
        const bool placed = mode == tTuning::kGroupShared;
        // The first word of kPlay is the head relative flag, 0 for a score placed in the city and
        // 1 for one that moves with the listener.
        EXPECT_EQ(Posted(score::kPlay)[0].data[0], placed ? 0u : 1u) << mode;
        EXPECT_EQ(divisions.mEnabled[0], placed) << mode;
        EXPECT_EQ(divisions.mEnabled[1], placed) << mode;
        // Two groups fill divisions 0 and 1, so the third stays off in both modes.
        EXPECT_FALSE(divisions.mEnabled[2]) << mode;
        if (placed)
        {
            // Newest group last: the far one founded after the first.
            EXPECT_EQ(divisions.mDivisions[0].x, 8);
            // Cell 20 has its centre at 20 * 16 + 8 = 328. The first group stays at 8, the centre
            // of its founding cell, and does not move to 16, the mean of cells 0 and 1.
            EXPECT_EQ(divisions.mDivisions[1].x, 328);
            EXPECT_EQ(layer.GetPositionCount(), 2);
            // Two groups holding three places.
            EXPECT_FLOAT_EQ(layer.GetInputValue(), 1.5f);
        }
    }
}

TEST_F(AmbienceLayer, ALoopBackFromSilenceStartsANewInstanceWhereTheLayerIsNow)
{
    cVQMAudioAmbienceLayer& layer = Make(
        [](cIKZPropertyHolder* exemplar)
        {
            Filters(exemplar, tTuning::kListAllOf, {kHolds, kEveryCell});
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropLoopSound, kLoopSound);
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropInputSource, kZoomInput);
        });
    mContext.mZoom = 2;
    Pass(layer, {{0, 0}});
    // ASSERT rather than EXPECT, because the next line indexes the list and an empty one must end
    // the test here.
    ASSERT_EQ(Posted(nVQMSoundEvent::kStartSound).size(), 1u);
    const auto start = Posted(nVQMSoundEvent::kStartSound)[0];
    EXPECT_EQ(start.data[0], kLoopSound);
    // The second word is the instance number. The stop below names the same 1, and the restart
    // must come with 2.
    EXPECT_EQ(start.data[1], 1u);
    EXPECT_EQ(start.data[2], nVQMSoundEvent::kFlagPauseWithSimulation);
    EXPECT_EQ(start.data[3], 1024u);
    EXPECT_EQ(Posted(nVQMSoundEvent::kSetSoundPosition)[0].data[1], 8u);

    // Zoom 0 is an input of 0: the loop falls silent, and its place is
    // forgotten by the end of the next pass.
    mContext.mZoom = 0;
    Pass(layer, {});
    EXPECT_EQ(Posted(nVQMSoundEvent::kStopSound).size(), 1u);
    EXPECT_EQ(Posted(nVQMSoundEvent::kStopSound)[0].data[0], 1u);

    mContext.mSounds.Clear();
    mContext.mZoom = 2;
    // Cell 30 lies at 30 * 16 + 8 = 488 on both axes. One position event for instance 2 shows that
    // the loop starts there at once instead of gliding over from 8.
    Pass(layer, {{30, 30}});
    ASSERT_EQ(Posted(nVQMSoundEvent::kStartSound).size(), 1u);
    EXPECT_EQ(Posted(nVQMSoundEvent::kStartSound)[0].data[1], 2u);
    const auto moved = Posted(nVQMSoundEvent::kSetSoundPosition);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].data[0], 2u);
    EXPECT_EQ(moved[0].data[1], 488u);
    EXPECT_EQ(moved[0].data[3], 488u);
}

TEST_F(AmbienceLayer, TheLoopGlidesTowardANewAverage)
{
    cVQMAudioAmbienceLayer& layer = Make(
        [](cIKZPropertyHolder* exemplar)
        {
            Filters(exemplar, tTuning::kListAllOf, {kHolds, kEveryCell});
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropLoopSound, kLoopSound);
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropInputSource, kZoomInput);
            cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropEasePositionSpeed, uint32(1000));
        });
    mContext.mZoom = 2;
    // These two passes settle the loop at x = 8, so the glide below has a known starting point.
    Pass(layer, {{0, 0}}, 0);
    Pass(layer, {{0, 0}}, 10);
    mContext.mSounds.Clear();
    // The group at cell (0, 0) goes; the new one lies 320 m east.
    Pass(layer, {{20, 0}}, 0);
    // At a speed of 1000 the position covers 100 m in 100 ms, from 8 to 108, well short of the
    // target at 328.
    Pass(layer, {{20, 0}}, 100);
    // The layer reads the ease before it advances.
    Pass(layer, {{20, 0}}, 0);
    cQ3DVector3 average;
    layer.GetAveragePosition(average);
    EXPECT_NEAR(average.x, 108.0f, 0.01f);
    // The glide moves the instance that is already playing; a new start would make the sound jump.
    EXPECT_TRUE(Posted(nVQMSoundEvent::kStartSound).empty());
}

TEST_F(AmbienceLayer, TheTuningNamesTheLayerAndKeepsDefaultsForWhatIsMissing)
{
    tTuning none(0xAB);
    none.Read(nullptr);
    // Without an exemplar the name is made from the id, padded to eight hex digits. An exemplar
    // that merely lacks a name gives an empty one, as checked below.
    EXPECT_EQ(none.mName, "Noname_0x000000ab");
    EXPECT_EQ(none.mGroupMode, 1u);
    EXPECT_EQ(none.mInputSource, 5u);
    EXPECT_FLOAT_EQ(none.mLoopVolumeCurve.GetOutputValue(3.0f), 1024.0f);
    EXPECT_FLOAT_EQ(none.mScoreVolumeCurve.GetOutputValue(20.0f), 1024.0f);

    cJXAutoRefCount<cKZPropertyHolder> exemplar(new cKZPropertyHolder);
    cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropOccupantRadius, 80.0f);
    tTuning read(0xAB);
    read.Read(exemplar);
    EXPECT_EQ(read.mName, "");
    // A missing cell radius takes over the occupant radius, 80 here. Once the exemplar has its own
    // value of 20, the next Read uses that and leaves the occupant radius alone.
    EXPECT_FLOAT_EQ(read.mCellRadius, 80.0f);
    cKZPropertyHelp::SetPropertyValue(exemplar, tTuning::kPropCellRadius, 20.0f);
    read.Read(exemplar);
    EXPECT_FLOAT_EQ(read.mCellRadius, 20.0f);
    EXPECT_FLOAT_EQ(read.mOccupantRadius, 80.0f);
}

TEST_F(AmbienceLayer, ALayerWithoutASoundSystemDoesNotStart)
{
    mContext.mbHasSounds = false;
    // Made by hand because Make expects Init to succeed. The fixture registers no exemplar for
    // this id, and Init must still work once there is a sound system.
    cJXAutoRefCount<cVQMAudioAmbienceLayer> layer(new cVQMAudioAmbienceLayer(0x1, mContext));
    EXPECT_FALSE(layer->Init());
    mContext.mbHasSounds = true;
    EXPECT_TRUE(layer->Init());
    // This layer is not in mLayers, so the fixture's destructor will not shut it down.
    layer->Shutdown();
}
