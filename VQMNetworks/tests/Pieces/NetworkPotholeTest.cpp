/*
 * Drives the lot manager's DoRoadDamageChange and checks the effect prop it shows on a damaged
 * cell. The director registers a factory under the effect's class id, so the manager receives
 * cRecordingPothole objects that note their name, position, starts and stops. Shown finds the prop
 * of a cell in the manager's map, and mOccupants tells what was put into the city or taken out.
 * The last test reaches the same code from the traffic simulator, through messages that are
 * delivered on a server tick.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMNetworks/tests/Lots/NetworkLotWorld.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// Potholes: an effect prop on each damaged road cell, gone when repaired.

namespace
{
// An effect prop that records what it is told to show and when.
class cRecordingPothole : public cIVQMPropOccupantVisualEffect, public cFakePropOccupant
{
public:
    cRecordingPothole()
    {
        sMade.push_back(this);
        ++sLive;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Only the effect interface is answered here. Other ids go to the fake prop, and both
        // routes share that base's reference count.
        if (iid != cIVQMPropOccupantVisualEffect::kIID)
            return cFakePropOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMPropOccupantVisualEffect*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cFakePropOccupant::AddRef(); }
    uint32 Release() override { return cFakePropOccupant::Release(); }

    cIVQMOccupant* AsOccupant() override { return static_cast<cFakePropOccupant*>(this); }
    cIVQMPropOccupant* AsPropOccupant() override { return this; }
    void SetEffectType(const char* name) override { mName = name; }
    void SetEffectType(uint32) override {}
    bool StartEffect(bool soft) override
    {
        mStarts.push_back(soft);
        return true;
    }
    bool StopEffect(bool soft) override
    {
        mStops.push_back(soft);
        return true;
    }

    void SetPosition(const float position[3]) override
    {
        mPosition = {position[0], position[1], position[2]};
    }

    // These are plain pointers that hold no reference, so an entry may outlive its object. The
    // tests use just the size of the list.
    static inline std::vector<cRecordingPothole*> sMade;
    static inline int sLive = 0;
    static inline bool sbRefuse = false;

    std::string mName;
    std::array<float, 3> mPosition = {};
    std::vector<bool> mStarts;
    std::vector<bool> mStops;

protected:
    ~cRecordingPothole() override { --sLive; }
};

cIHBUnknown* MakeRecordingPothole()
{
    // Returning null stands for a class that cannot be created.
    if (cRecordingPothole::sbRefuse)
        return nullptr;
    return static_cast<cIVQMPropOccupantVisualEffect*>(new cRecordingPothole);
}

class cPotholeDirector : public cJXCOMDllDirector
{
public:
    cPotholeDirector() { AddCls(cIVQMPropOccupantVisualEffect::kClassID, &MakeRecordingPothole); }
    uint32 GetDirectorID() const override { return 0x7E5AD9C7; }
};

// Ground 2.5 m high everywhere.
class cRaisedGround : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float, float) const override { return 2.5f; }
};

class NetworkPothole : public NetworkLotWorld
{
protected:
    NetworkPothole()
    {
        // The statics outlive each test and are reset first. The members are already constructed
        // when this body runs, so the director is joined before the framework starts.
        cRecordingPothole::sMade.clear();
        cRecordingPothole::sLive = 0;
        cRecordingPothole::sbRefuse = false;
        WL::spTerrain = &mGround;
        mFramework->GetCOMObject()->RealInit();
    }
    ~NetworkPothole() override
    {
        // The keys are copied first because each repair erases an entry from the map being walked.
        // A key holds x in its high byte and z in its low byte, so 0x0304 is cell (3, 4). The
        // props must go before the framework shuts down.
        std::vector<uint16> shown;
        for (const auto& [key, effect] : mManager->GetPotholeEffects())
            shown.push_back(key);
        for (uint16 key : shown)
            mManager->DoRoadDamageChange(key >> 8, key & 0xFF, false);
        mFramework->GetCOMObject()->RealShutdown();
    }

    cRecordingPothole* Shown(int x, int z)
    {
        const auto& effects = mManager->GetPotholeEffects();
        auto found = effects.find(cVQMNetworkLotManager::CellKey(x, z));
        // The cast holds because the registered factory makes nothing but cRecordingPothole.
        return found == effects.end() ? nullptr : static_cast<cRecordingPothole*>(found->second);
    }

    cRaisedGround mGround;
    // The order matters: mDirector points at mDirectorObject, and members are destroyed in
    // reverse, so the joined director goes first and the framework last.
    TestFramework mFramework;
    cPotholeDirector mDirectorObject;
    cJoinedDirector mDirector{&mDirectorObject};
};

TEST_F(NetworkPothole, DamageShowsAPotholeAtTheCellCentreOnTheGround)
{
    mManager->DoRoadDamageChange(3, 4, true);

    cRecordingPothole* pothole = Shown(3, 4);
    ASSERT_NE(pothole, nullptr);
    EXPECT_EQ(pothole->mName, "pothole");
    // The centre of cell (3, 4) is 3 * 16 + 8 = 56 and 4 * 16 + 8 = 72. With no piece in the cell,
    // the height is the ground's 2.5.
    EXPECT_EQ(pothole->mPosition, (std::array<float, 3>{56.0f, 2.5f, 72.0f}));
    EXPECT_EQ(mOccupants.mInserted, std::vector<cIVQMOccupant*>{pothole->AsOccupant()});
    EXPECT_EQ(pothole->mStarts, std::vector<bool>{true});
}

TEST_F(NetworkPothole, SecondDamageAndRepairWithoutAPotholeChangeNothing)
{
    mManager->DoRoadDamageChange(3, 4, true);
    mManager->DoRoadDamageChange(3, 4, true);
    mManager->DoRoadDamageChange(5, 5, false);

    EXPECT_EQ(cRecordingPothole::sMade.size(), 1u);
    EXPECT_EQ(mOccupants.mInserted.size(), 1u);
    EXPECT_TRUE(mOccupants.mRemoved.empty());
    EXPECT_EQ(mManager->GetPotholeEffects().size(), 1u);
    // The prop already there is not started a second time either.
    EXPECT_EQ(Shown(3, 4)->mStarts.size(), 1u);
}

TEST_F(NetworkPothole, RepairStopsRemovesAndReleasesThePothole)
{
    mManager->DoRoadDamageChange(3, 4, true);
    cRecordingPothole* pothole = Shown(3, 4);
    ASSERT_NE(pothole, nullptr);
    // The extra reference keeps the prop alive after the manager lets go, so that its stops can
    // still be read.
    pothole->AddRef();

    mManager->DoRoadDamageChange(3, 4, false);
    EXPECT_TRUE(mManager->GetPotholeEffects().empty());
    EXPECT_EQ(pothole->mStops, std::vector<bool>{true});
    EXPECT_EQ(mOccupants.mRemoved, std::vector<cIVQMOccupant*>{pothole->AsOccupant()});
    pothole->Release();
    // The test's reference was the last one, so the manager has released its own.
    EXPECT_EQ(cRecordingPothole::sLive, 0);

    mManager->DoRoadDamageChange(3, 4, true);
    EXPECT_NE(Shown(3, 4), nullptr);
    EXPECT_EQ(cRecordingPothole::sMade.size(), 2u);
}

// One byte of edgeWord belongs to each edge, with edge 0 lowest, so 0x00000200 is edge 1. dx and
// dz are offsets from the cell centre, but y is the absolute height.
struct tPotholeCase
{
    std::string name;
    uint32 types;
    uint32 edgeWord;
    std::string effect;
    float dx, y, dz;
};

TEST_F(NetworkPothole, PotholeOnARoadTakesItsHeightAndMovesTowardAnOpenEnd)
{
    constexpr uint32 kRoad = 0x1, kRail = 0x2, kPowerLine = 0x20;
    // An open edge pulls the pothole 4 toward its side: edge 0 to -x, 1 to -z, 2 to +x and 3 to
    // +z. Opposite edges cancel and a bend moves along both axes. The tee is no plain sum, which
    // would give -4 in z for edges 0, 1 and 2; it stays centred. A road or rail piece gives its
    // height of 10, while the power line leaves the ground's 2.5.
    const std::vector<tPotholeCase> cases = {
        {"rail alone", kRail, 0x00020002, "pothole_rail", 0, 10, 0},
        {"rail crossing a road", kRail | kRoad, 0x02020202, "pothole", 0, 10, 0},
        {"dead end open on edge 0", kRoad, 0x00000002, "pothole", -4, 10, 0},
        {"dead end open on edge 1", kRoad, 0x00000200, "pothole", 0, 10, -4},
        {"straight", kRoad, 0x00020002, "pothole", 0, 10, 0},
        {"bend over edges 2 and 3", kRoad, 0x02020000, "pothole", 4, 10, 4},
        {"bend over edges 0 and 3", kRoad, 0x02000002, "pothole", -4, 10, 4},
        {"tee", kRoad, 0x00020202, "pothole", 0, 10, 0},
        {"a power line is no road", kPowerLine, 0x00000002, "pothole", 0, 2.5f, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const tPotholeCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Cells are three apart so that each case has its own: case 7 lands on x = 1 + 2 * 3 = 7
        // and z = 2 + 3 = 5. A shared cell would already have a pothole and ignore the damage.
        const int x = 1 + int(i % 5) * 3, z = 2 + int(i / 5) * 3;
        Piece piece = Place(c.types, x, z, 0, 0, 10.0f);
        // Where road and rail share the cell, the edge word goes to the road alone.
        const auto type = c.types & kRoad   ? cIVQMNetworkManager::kRoad
                          : c.types & kRail ? cIVQMNetworkManager::kRail
                                            : cIVQMNetworkManager::kPowerLine;
        piece->SetEdgeTypesFlag(type, c.edgeWord);

        mManager->DoRoadDamageChange(x, z, true);
        cRecordingPothole* pothole = Shown(x, z);
        ASSERT_NE(pothole, nullptr);
        EXPECT_EQ(pothole->mName, c.effect);
        const float cx = 16.0f * float(x) + 8.0f, cz = 16.0f * float(z) + 8.0f;
        EXPECT_EQ(pothole->mPosition, (std::array<float, 3>{cx + c.dx, c.y, cz + c.dz}));
    }
}

TEST_F(NetworkPothole, WithoutTheEffectClassNothingIsRecordedAndALaterDamageTriesAgain)
{
    cRecordingPothole::sbRefuse = true;
    mManager->DoRoadDamageChange(3, 4, true);
    // An entry left behind here would make the next damage look like a second one, and the cell
    // would never get its pothole.
    EXPECT_TRUE(mManager->GetPotholeEffects().empty());
    EXPECT_TRUE(mOccupants.mInserted.empty());

    cRecordingPothole::sbRefuse = false;
    mManager->DoRoadDamageChange(3, 4, true);
    EXPECT_NE(Shown(3, 4), nullptr);
}

TEST_F(NetworkPothole, CellsOutsideTheCityGetNoPothole)
{
    const int beyond = cNetworkLotCity::kCells;
    // A key has one byte for each coordinate, which neither -1 nor a value above 255 fits, so the
    // range has to be judged on the coordinates themselves.
    for (const std::array<int, 2>& cell : {std::array<int, 2>{-1, 3}, {3, beyond}, {beyond + 256, 3}})
        mManager->DoRoadDamageChange(cell[0], cell[1], true);
    EXPECT_TRUE(mManager->GetPotholeEffects().empty());
    EXPECT_TRUE(cRecordingPothole::sMade.empty());
}
} // namespace

TEST_F(NetworkPothole, ARoadTheMonthlyUpkeepWearsOutShowsAPotholeUntilItIsRepaired)
{
    // The traffic simulator's reports travel over a real message server.
    cJXAutoRefCount<cHBMessageServer2> server(new cHBMessageServer2);
    ASSERT_TRUE(server->Init());
    // The real server has to be in place before the manager's Init, and the fixture's own one is
    // put back at the end.
    WL::spMS2 = server;
    ASSERT_TRUE(mManager->Init());
    // The simulator starts in a city of the same cells without a traffic
    // network map, whose vehicles it would otherwise reach.
    cTrafficCity trafficCity;
    trafficCity.mCellCountZ = cNetworkLotCity::kCells;
    cIVQMCity* const lotCity = WL::spCity;
    WL::spCity = &trafficCity;
    cJXAutoRefCount<cTestTrafficSimulator> traffic(new cTestTrafficSimulator(0x5EED));
    // The result is kept and checked later, because a failing ASSERT leaves the test at once and
    // would leave WL::spCity pointing at a dead local.
    const bool started = traffic->Init();
    WL::spCity = lotCity;
    ASSERT_TRUE(started);
    // The road cell is entered by hand in the simulator's books, as no road piece is placed in
    // this test.
    traffic->mRoadCells.insert(cVQMTrafficSimulator::CellKey(3, 4));
    traffic->mRoadPieceCount = 1;
    traffic->AddNetworkInfo(cIVQMTrafficSimulator::kTransitNetworkRoad, 3, 4);

    // Unfunded roads lose their last hundredth this month.
    traffic->mRoadDamage = 0.99f;
    traffic->DoMonthlySimulation();
    // The report is only queued by now; the tick below delivers it to the manager.
    EXPECT_EQ(Shown(3, 4), nullptr);
    server->OnTick(0);
    ASSERT_NE(Shown(3, 4), nullptr);
    EXPECT_EQ(Shown(3, 4)->mName, "pothole");

    // With the damage cleared and funding at 1.0, the simulator reports the cell as repaired,
    // again on the next tick.
    traffic->mRoadDamage = 0.0f;
    traffic->ApplyRoadFunding(VQMPercentage(1.0f));
    server->OnTick(0);
    EXPECT_EQ(Shown(3, 4), nullptr);

    // The simulator and the manager shut down while the server they use is still running.
    traffic->Shutdown();
    mManager->Shutdown();
    server->Shutdown();
    WL::spMS2 = &mServer;
}
