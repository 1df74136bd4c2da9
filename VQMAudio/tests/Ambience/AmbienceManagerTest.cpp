/*
 * Checks the ambience manager without a running game: score events sent to it must come out as
 * calls on a fake player, and its tuning, attention area, occupant filter and alarms are tried
 * directly. Send wraps an event id, three data words and an object into one message, where the
 * object is the player that the operation is meant for. The boolean answer matters as much as the
 * effect, since false leaves a message open to other handlers.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "VQMAudio/Ambience/VQMAmbienceScoreEvents.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceManager.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceManagerOccupantFilter.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/tests/Ambience/cFakeTarnPlayer.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace score = nVQMAmbienceScoreEvent;

cJXAutoRefCount<cVQMAudioAmbienceManager> NewManager()
{
    return cJXAutoRefCount<cVQMAudioAmbienceManager>(new cVQMAudioAmbienceManager);
}

// Returns the manager's own answer. The object travels in the message's unknown slot, and null is
// allowed so that a test can leave the target out.
bool Send(cVQMAudioAmbienceManager& manager, uint32 eventId, cIHBUnknown* object, uint32 data1 = 0,
          uint32 data2 = 0, uint32 data3 = 0)
{
    cJXAutoRefCount<cHBSndEventStd> event(new cHBSndEventStd(eventId, data1, data2, data3, 0));
    event->AsMessage2Standard()->SetIHBUnknown(object);
    return manager.DoEvent(event);
}

// City cells 16 m wide from the origin.
class cGridOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    void PositionToStandardCityCell(float x, float z, int& cx, int& cz) const override
    {
        // The floor keeps positions below zero out of cell 0: -8 / 16 = -0.5 gives cell -1, where
        // a bare cast to int would give 0.
        cx = int(std::floor(x / 16.0f));
        cz = int(std::floor(z / 16.0f));
    }
};
} // namespace

TEST(AmbienceManager, CarriesTheScoreOperationsOutOnThePlayer)
{
    struct Case
    {
        uint32 event;
        std::vector<uint32> data;
        std::vector<std::string> calls;
    };
    // The calls are compared in order, so the head relative flag has to be set before Play, and
    // Stop has to come before Shutdown.
    const Case cases[] = {
        {score::kLoad, {0x2026960B, 1, 2}, {"Init(2026960B,00000001,00000002)"}},
        {score::kSetDistances, {36, 576}, {"SetMinMaxDistance(36,576)"}},
        {score::kPlay, {1}, {"SetHeadRelative(true)", "Play()"}},
        {score::kPlay, {0}, {"SetHeadRelative(false)", "Play()"}},
        {score::kSetVolume, {512}, {"SetVolume(512)"}},
        {score::kSetPlayPercent, {40}, {"SetPlayPercent(40)"}},
        {score::kFadeOut, {}, {"FadeVolume(3000,0,true)"}},
        {score::kRemove, {}, {"Stop()", "Shutdown()"}},
    };
    cJXAutoRefCount<cVQMAudioAmbienceManager> manager = NewManager();
    for (const Case& c : cases)
    {
        // Each case gets a new player, so mCalls holds nothing from the case before.
        cJXAutoRefCount<cFakeTarnPlayer> player(new cFakeTarnPlayer);
        std::vector<uint32> data = c.data;
        // Cases list just the words they care about, and kFadeOut and kRemove list none. Padding
        // with zeros to three keeps the indexing below within bounds.
        data.resize(3);
        EXPECT_TRUE(Send(*manager, c.event, player, data[0], data[1], data[2])) << std::hex << c.event;
        EXPECT_EQ(player->mCalls, c.calls) << std::hex << c.event;
    }
}

TEST(AmbienceManager, PassesOnWhatIsNotAScoreOperation)
{
    cJXAutoRefCount<cVQMAudioAmbienceManager> manager = NewManager();
    cJXAutoRefCount<cFakeTarnPlayer> player(new cFakeTarnPlayer);
    // A real object that is no player: the manager has to find this out and answer false, the same
    // as for null.
    cJXAutoRefCount<cKZPropertyHolder> notAPlayer(new cKZPropertyHolder);
    EXPECT_FALSE(manager->DoEvent(nullptr));
    EXPECT_FALSE(Send(*manager, 0x12345678, player));
    EXPECT_FALSE(Send(*manager, score::kPlay, nullptr));
    EXPECT_FALSE(Send(*manager, score::kPlay, notAPlayer));
    // Every handler sees the master volume.
    EXPECT_FALSE(Send(*manager, nVQMSoundEvent::kSetMasterVolume, nullptr, 300));
    EXPECT_TRUE(player->mCalls.empty());
}

TEST(AmbienceManager, AShortRadiusListKeepsTheDefaultForTheNearerLevels)
{
    cJXAutoRefCount<cVQMAudioAmbienceManager> manager = NewManager();
    cJXAutoRefCount<cKZPropertyHolder> tuning(new cKZPropertyHolder);
    cKZPropertyHelp::SetPropertyValue(tuning, cVQMAudioAmbienceManager::kPropAttentionRadii,
                                      std::vector<float>{500.0f, 300.0f});
    cKZPropertyHelp::SetPropertyValue(tuning, cVQMAudioAmbienceManager::kPropLayerIDs,
                                      std::vector<uint32>{7, 9});
    manager->ReadTuning(tuning);
    // The list covers zoom 0 with 500 and zoom 1 with 300, and from 2 on the default of 70
    // applies. A zoom below 0 counts as 0, so -3 gives 500.
    const std::pair<int32, float> radii[] = {{-3, 500.0f}, {0, 500.0f}, {1, 300.0f},
                                             {2, 70.0f},   {4, 70.0f},  {9, 70.0f}};
    for (const auto& [zoom, radius] : radii)
        EXPECT_FLOAT_EQ(manager->AttentionRadius(zoom), radius) << zoom;
    EXPECT_EQ(manager->GetLayerIDs(), (std::vector<uint32>{7, 9}));

    // Reading null resets the manager instead of keeping the last tuning: the radius returns to 70
    // and the layer ids are dropped.
    manager->ReadTuning(nullptr);
    EXPECT_FLOAT_EQ(manager->AttentionRadius(0), 70.0f);
    EXPECT_TRUE(manager->GetLayerIDs().empty());
}

TEST(AmbienceManager, TheAttentionRectangleIsClippedToTheCityAndStartsAtEvenCells)
{
    // The limits are the centres of the outermost cells: cell 0 at 8 and cell 63 at 63 * 16 + 8 =
    // 1016.
    const VQMRect<float> city{8.0f, 8.0f, 1016.0f, 1016.0f}; // 64 x 64 cells
    cGridOccupants occupants;
    struct Case
    {
        const char* name;
        float x, z, radius;
        VQMRect<int32> cells;
    };
    // Cells are x1, z1, x2, z2, each rounded down to an even number. In the first case 500 - 70 =
    // 430 falls in cell 26 and 570 in cell 35, which becomes 34. Past the high edge, 1070 is
    // clipped to 1016, which is cell 63 and becomes 62.
    const Case cases[] = {
        {"inside", 500, 500, 70, {26, 26, 34, 34}},
        {"odd corners go down", 515, 515, 70, {26, 26, 36, 36}},
        {"past the low edge", 20, 30, 70, {0, 0, 4, 6}},
        {"past the high edge", 1000, 1000, 70, {58, 58, 62, 62}},
        {"wider than the city", 500, 500, 5000, {0, 0, 62, 62}},
    };
    for (const Case& c : cases)
    {
        const VQMRect<float> metres = cVQMAudioAmbienceManager::AttentionRect(c.x, c.z, c.radius, city);
        EXPECT_GE(metres.x1, city.x1) << c.name;
        EXPECT_LE(metres.x2, city.x2) << c.name;
        EXPECT_EQ(cVQMAudioAmbienceManager::AttentionCells(metres, occupants, 64, 64), c.cells) << c.name;
    }
}

TEST(AmbienceManager, ListensToBuildingsFloraPropsNetworksAndAutomata)
{
    cJXAutoRefCount<cVQMAudioAmbienceManagerOccupantFilter> filter(
        new cVQMAudioAmbienceManagerOccupantFilter);
    for (uint32 type :
         {0x278128A0u, 0x74758926u, 0xA823821Eu, 0xC772BF98u, 0x480E6151u, 0x897F7EC2u, 0xC7CC75F1u})
        EXPECT_TRUE(filter->IsOccupantTypeIncluded(type)) << std::hex << type;
    for (uint32 type : {0u, 0x12345678u, 0x6A2B1234u})
        EXPECT_FALSE(filter->IsOccupantTypeIncluded(type)) << std::hex << type;
    // The two null cases differ on purpose: a missing occupant is turned away, while a missing
    // property holder is let through, so properties do not narrow the choice that the type has
    // made.
    EXPECT_FALSE(filter->IsOccupantIncluded(nullptr));
    EXPECT_TRUE(filter->IsPropertyHolderIncluded(nullptr));
}

TEST(AmbienceManager, ClosingTheCityDropsItsAlarmsAndTheirOccupants)
{
    cJXAutoRefCount<cVQMAudioAmbienceManager> manager = NewManager();
    cFilterTestOccupant siren;
    siren.SetAllFlags(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagVisible);
    // Taken before Add, so the comparison at the end shows whether the manager gave back what it
    // took. The siren lives on the stack and is destroyed before the manager, so a reference kept
    // past the close would outlive it.
    const uint32 references = siren.mRefCount;
    // Stops the test if the alarm was not added, since the count of 0 below would then prove
    // nothing.
    ASSERT_TRUE(manager->Alarms().Add(&siren, 0x4000, {18.0f, 6.0f}, true, 12.0f));
    cJXAutoRefCount<cJXMessage2Standard> close(new cJXMessage2Standard);
    // The type alone tells the manager to empty its alarms; the message carries no further data.
    close->SetType(0x26D31EC2);
    // The city close is the one message answered false.
    EXPECT_FALSE(manager->DoMessage(close));
    EXPECT_EQ(manager->Alarms().Count(), 0u);
    EXPECT_EQ(siren.mRefCount, references);
}
