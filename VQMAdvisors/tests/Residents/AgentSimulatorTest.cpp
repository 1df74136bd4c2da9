/*
 * Drives the resident simulator with fake residents, a fake city and a fake disaster layer, and
 * checks what reaches each resident. The fixture puts the city in place and adds the residents to
 * the advisor system; a test then calls Init on the simulator, which takes up the residents it
 * finds. Calls and messages go straight into the simulator, and the residents append what they
 * hear to one shared string, so a test can check who was called, in what order and with which
 * values. Tests set resident state by hand, since the fakes record calls without acting on them.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMAdvisors/Residents/cVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMAdvisors/tests/ResidentClasses.h"
#include "VQMAdvisors/tests/Residents/FakeMyZellOwner.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"

#include <array>
#include <string>

namespace
{
// A resident advisor that writes what it is told into a shared log, as
// "<advisor ID>:<call>".
class cAgentResident : public cNullVQMAdvisor, public cFakeMyZellOwner
{
public:
    // Answers for the advisor interface itself and leaves the other IDs to the owner base. No
    // reference is added for the caller, which is harmless as counting does nothing here.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMAdvisor::kIID)
        {
            *out = static_cast<cIVQMAdvisor*>(this);
            return true;
        }
        return cFakeMyZellOwner::QueryInterface(iid, out);
    }
    // The residents are members of the fixture, so a release must not delete them; the constant
    // count keeps their lifetime with the fixture.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    int32 GetID() const override { return mID; }

    // Reports the flag as the test set it. MoveIn below does not raise it, so a resident stays
    // inactive after moving in until the test changes that.
    bool IsActive() override { return mbActive; }
    uint8 GetSlot() override { return mSlot; }
    cIVQMBuildingOccupant* GetResidence() override { return mpHome; }
    void MoveIn(uint8 slot, const cIHBString&, bool, uint8, const cIHBString&, uint32,
                const cIHBString&) override
    {
        // The slot is a uint8, which to_string promotes to int, so 7 is written as the digit and
        // not as a character.
        Note("MoveIn" + std::to_string(slot));
    }
    void LeaveForWork() override { Note("Leave"); }
    void ReturnHome() override { Note("Return"); }
    void PlayNightSound() override { Note("Night"); }
    void ShowResidence() override { Note("ShowHome"); }
    void HideResidence() override { Note("HideHome"); }
    void ShowLocation() override { Note("Show"); }
    void HideLocation() override { Note("Hide"); }
    void SetPylonVisibility(bool visible) override { Note(visible ? "Pylon" : "NoPylon"); }
    void DoBuildingRemoved(cIVQMBuildingOccupant*, uint32 cause) override
    {
        Note("Removed" + std::to_string(cause));
    }
    void DoPipeBurst(float x, float z) override
    {
        // The positions are cut to whole numbers to keep the log short; cell centres from the fake
        // city are whole, so nothing is lost.
        Note("Burst" + std::to_string(int(x)) + "," + std::to_string(int(z)));
    }
    void DoScriptCommand(int32 command) override { Note("Command" + std::to_string(command)); }

    // The space after each entry lets tests join entries and match whole ones. The log pointer
    // must be set before any call that notes something.
    void Note(const std::string& what) { *mpLog += std::to_string(mID) + ":" + what + " "; }

    int32 mID = 0;
    bool mbActive = false;
    uint8 mSlot = 0;
    cIVQMBuildingOccupant* mpHome = nullptr;
    std::string* mpLog = nullptr;
};

// A building that answers as one.
class cAgentBuilding : public cNullVQMBuildingOccupant
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return false;
        *out = static_cast<cIVQMBuildingOccupant*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

// The disaster layer offers no manager, so a cause that residents hear during a disaster has to
// come from the message that began it.
class cAgentDisasters : public cNullVQMDisasterLayer
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetDisasterManager(uint32) override { return nullptr; }
    bool IsADisasterOngoing() override { return mbOngoing; }

    bool mbOngoing = false;
};

class cAgentCity : public cAdvisorCity
{
public:
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return mpSystem; }
    cIVQMDisasterLayer* GetDisasterLayer() const override { return mpDisasters; }
    cIVQMMyZellAgentSimulator* GetMyZellAgentSimulator() const override { return mpAgents; }
    // Cells are 16 units wide and the centre lies 8 units in, so cell 2, 3 gives 40, 56.
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = float(cellX * 16 + 8);
        z = float(cellZ * 16 + 8);
    }

    cIVQMAdvisorSystem* mpSystem = nullptr;
    cIVQMDisasterLayer* mpDisasters = nullptr;
    cIVQMMyZellAgentSimulator* mpAgents = nullptr;
};
} // namespace

// Seven resident advisors: IDs 1 to 6 and the street resident's 30, all
// inactive until a test says otherwise.
class AgentSimulator : public AdvisorWorld
{
protected:
    // The street resident stands fourth, between ordinary ones, so a simulator that merely took
    // the first five advisors would fail the slot test.
    static constexpr std::array<int32, 7> kIDs = {1, 2, 3, 30, 4, 5, 6};

    void SetUp() override
    {
        AdvisorWorld::SetUp();
        mAgentCity.mpSystem = mSystem;
        mAgentCity.mpDisasters = &mDisasters;
        mAgentCity.mpAgents = mAgents;
        // The simulator and the test residents look the city up through this global, so it is set
        // before any test calls Init.
        WL::spCity = &mAgentCity;
        for (size_t index = 0; index < kIDs.size(); ++index)
        {
            mResidents[index].mID = kIDs[index];
            // Slots run from 10 to 16, so they can't be mistaken for a position in the simulator:
            // resident 4 has slot 14 but position 3.
            mResidents[index].mSlot = uint8(10 + index);
            mResidents[index].mpLog = &mLog;
            // ID, slot and log are filled in first, so the advisor system is handed a resident
            // that can already answer and write.
            mSystem->AddAdvisor(&mResidents[index]);
        }
    }
    void TearDown() override
    {
        // The simulator lets go while the residents are still registered. This also runs in tests
        // that never called Init or have already shut it down, so Shutdown must bear both.
        mAgents->Shutdown();
        for (int32 id : kIDs)
            mSystem->RemoveAdvisor(id);
        AdvisorWorld::TearDown();
        // The posted messages name the residents, which go first.
        mServer.mPosted.clear();
        mServer.mSent.clear();
        mServer.mPostedToTargets.clear();
    }

    // An ID outside kIDs yields resident 1 instead of failing the test.
    cAgentResident& Resident(int32 id)
    {
        for (cAgentResident& resident : mResidents)
            if (resident.mID == id)
                return resident;
        return mResidents[0];
    }
    // Delivers the message directly instead of posting it, so the log is complete when this
    // returns. Callers cast the object to one interface first, because a fake can reach the
    // unknown base along more than one path.
    void Send(uint32 type, uint64 data1, uint64 data2, uint64 data3, uint64 data4,
              cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData3(data3);
        message->SetData4(data4);
        if (object)
            message->SetIHBUnknown(object);
        mAgents->DoMessage(message);
    }
    // Hands over the log and leaves it empty, so each check sees just the calls made since the
    // previous one.
    std::string TakeLog() { return std::exchange(mLog, std::string()); }

    std::array<cAgentResident, kIDs.size()> mResidents;
    cAgentDisasters mDisasters;
    cAgentCity mAgentCity;
    cJXAutoRefCount<cVQMMyZellAgentSimulator> mAgents{new cVQMMyZellAgentSimulator};
    std::string mLog;
};

TEST_F(AgentSimulator, FillsFiveSlotsInAdvisorOrderAndTheStreetResidentsLeavingOutASixth)
{
    ASSERT_TRUE(mAgents->Init());
    for (int32 slot = 0; slot < 5; ++slot)
        EXPECT_EQ(mAgents->GetSlot(slot), static_cast<cIVQMMyZell*>(&Resident(slot + 1))) << slot;
    EXPECT_EQ(mAgents->GetSlot(5), static_cast<cIVQMMyZell*>(&Resident(30)));
    EXPECT_EQ(mAgents->GetSlot(6), nullptr);
    EXPECT_EQ(mAgents->GetSlot(-1), nullptr);

    cIVQMMyZellAgentSimulator::tMyZellList active;
    EXPECT_FALSE(mAgents->GetActiveMyZells(active));
    Resident(30).mbActive = true;
    Resident(6).mbActive = true;
    EXPECT_FALSE(mAgents->GetActiveMyZells(active))
        << "neither the street resident nor the left-out one counts";
    // Activated in the order 4, 2 but expected back as 2, 4: the list follows the slots, not the
    // order of activation.
    Resident(4).mbActive = true;
    Resident(2).mbActive = true;
    ASSERT_TRUE(mAgents->GetActiveMyZells(active));
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active.front(), static_cast<cIVQMMyZell*>(&Resident(2)));
    EXPECT_EQ(active.back(), static_cast<cIVQMMyZell*>(&Resident(4)));
}

TEST_F(AgentSimulator, MovesInTheFirstInactiveResidentAndNobodyWhenAllFiveLive)
{
    ASSERT_TRUE(mAgents->Init());
    const cJXString text("x");
    Resident(1).mbActive = true;
    mAgents->MoveIn(text, true, 3, text, 0, text, 7);
    // The last argument, 7, arrives as the resident's slot. Resident 1 is passed over because it
    // is active.
    EXPECT_EQ(TakeLog(), "2:MoveIn7 ");

    for (int32 id : {2, 3, 4, 5})
        Resident(id).mbActive = true;
    mAgents->MoveIn(text, true, 3, text, 0, text, 7);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(AgentSimulator, PassesADisastersCauseOnlyWhileADisasterGoesOn)
{
    ASSERT_TRUE(mAgents->Init());
    cAgentBuilding building;
    // The 77 in the fourth value is the cause the simulator must remember. The log is then
    // emptied, so that anything residents heard at the start does not count below.
    Send(cVQMMyZellAgentSimulator::kMsgDisasterBegun, 0, 2, 3, 77);
    TakeLog();

    struct cCase
    {
        bool ongoing;
        uint64 cause;
        const char* heard;
    };
    // The remembered 77 is passed on just when a disaster is ongoing and the removal's own cause
    // is 4; failing either, residents hear 0. In all three cases the five ordinary residents are
    // told and the street resident is not.
    for (const cCase& c : {cCase{false, 4, "0"}, cCase{true, 4, "77"}, cCase{true, 3, "0"}})
    {
        mDisasters.mbOngoing = c.ongoing;
        Send(cVQMMyZellAgentSimulator::kMsgOccupantRemoved, 0, 0, cIVQMOccupant::kTypeBuilding, c.cause,
             static_cast<cIVQMBuildingOccupant*>(&building));
        const std::string removed = std::string("Removed") + c.heard + " ";
        EXPECT_EQ(TakeLog(),
                  "1:" + removed + "2:" + removed + "3:" + removed + "4:" + removed + "5:" + removed)
            << c.ongoing << " " << c.cause;
    }
}

TEST_F(AgentSimulator, SendsTheHoursCellEventsAndCommandsToTheOrdinaryResidents)
{
    ASSERT_TRUE(mAgents->Init());
    struct cCase
    {
        uint64 hour;
        const char* call;
    };
    // Hour 9 stands for an hour without an event and must leave the log empty.
    for (const cCase& c : {cCase{8, "Leave"}, cCase{17, "Return"}, cCase{22, "Night"}, cCase{9, ""}})
    {
        Send(cVQMMyZellAgentSimulator::kMsgHourChanged, 0, c.hour, 0, 0);
        const std::string call = c.call;
        EXPECT_EQ(TakeLog(), call.empty() ? ""
                                          : "1:" + call + " 2:" + call + " 3:" + call + " 4:" + call +
                                                " 5:" + call + " ")
            << c.hour;
    }

    // The message carries cell 2, 3 and residents hear the centre in world units. Fourteen
    // characters cover resident 1's full entry and the start of resident 2's.
    Send(cVQMMyZellAgentSimulator::kMsgPipeBurst, 2, 3, 0, 0);
    EXPECT_EQ(TakeLog().substr(0, 14), "1:Burst40,56 2");

    // A command goes to the one resident the message carries, so here even the street resident
    // gets it and the others hear nothing.
    Send(cVQMMyZellAgentSimulator::kMsgAdviceCommand, 0x6A47E79B, 0, 0, 0,
         static_cast<cIVQMAdvisor*>(&Resident(30)));
    EXPECT_EQ(TakeLog(), "30:Command" + std::to_string(0x6A47E79B) + " ");
}

TEST_F(AgentSimulator, ShowsOnlyTheTrackedResidentAndHidesAll)
{
    ASSERT_TRUE(mAgents->Init());
    mAgents->TrackLocation(&Resident(2));
    const std::string log = TakeLog();
    EXPECT_NE(log.find("2:ShowHome 2:Show 2:Pylon "), std::string::npos) << log;
    EXPECT_NE(log.find("1:HideHome 1:Hide 1:NoPylon "), std::string::npos) << log;
    EXPECT_NE(log.find("30:HideHome 30:Hide 30:NoPylon "), std::string::npos) << log;
    EXPECT_EQ(log.find("6:"), std::string::npos) << "the left-out resident is nobody's";

    // Tracking nobody must not hide anyone; hiding is a separate call. Searching for Hide also
    // catches HideHome.
    mAgents->TrackLocation(nullptr);
    EXPECT_EQ(TakeLog().find("Hide"), std::string::npos);
    mAgents->HideLocation();
    EXPECT_EQ(TakeLog().find("Show"), std::string::npos);
}

TEST_F(AgentSimulator, FindsWhoLivesInABuildingAndThePanelsResidentBySlot)
{
    ASSERT_TRUE(mAgents->Init());
    cAgentBuilding home;
    // Both residents claim the same building, and the ordinary one is to be found, not the street
    // resident.
    Resident(3).mpHome = &home;
    Resident(30).mpHome = &home;
    EXPECT_EQ(mAgents->MyZellLivesHere(&home), static_cast<cIVQMMyZell*>(&Resident(3)));

    // The 99 shows that the index is left untouched when no panel resident is set. It is written
    // only on success: 3 for resident 4, and still 3 after slot 200 matches nobody.
    int32 index = 99;
    EXPECT_EQ(mAgents->GetActiveUIPanelZell(index), nullptr);
    EXPECT_EQ(index, 99);
    mAgents->SetActiveUIPanelZell(Resident(4).mSlot);
    EXPECT_EQ(mAgents->GetActiveUIPanelZell(index), static_cast<cIVQMMyZell*>(&Resident(4)));
    EXPECT_EQ(index, 3);
    mAgents->SetActiveUIPanelZell(200);
    EXPECT_EQ(mAgents->GetActiveUIPanelZell(index), nullptr);
    EXPECT_EQ(index, 3);
}

TEST_F(AgentSimulator, AResidentWillNotMoveIntoAnotherResidentsHome)
{
    ASSERT_TRUE(mAgents->Init());
    cAgentBuilding home;
    cJXAutoRefCount<cTestResident> newcomer(new cTestResident);
    // The two calls are the same; what changes between them is that resident 2 now has the
    // building as its home.
    EXPECT_TRUE(newcomer->TestForResidence(&home, false, false));
    Resident(2).mpHome = &home;
    EXPECT_FALSE(newcomer->TestForResidence(&home, false, false));
}

TEST_F(AgentSimulator, OffersSixSlotsAndTheirResidentsToScripts)
{
    cFakeGameDataRegistry* registry = new cFakeGameDataRegistry;
    // The test keeps its own reference, so the registry is still there for the check after
    // Shutdown; the Release at the end gives it up.
    registry->AddRef();
    ASSERT_TRUE(mFramework.Start(registry));
    ASSERT_TRUE(mAgents->Init());
    // The entry is looked up by pointer, so the cast goes through the simulator's own interface to
    // reach the right unknown base. An ID of 0 means there is no entry.
    const auto node =
        registry->GetEntryID(static_cast<cIHBUnknown*>(static_cast<cIVQMMyZellAgentSimulator*>(mAgents)));
    ASSERT_NE(node, 0u);
    EXPECT_STREQ(registry->GetEntryName(node)->ToChar(), "myzells");

    const auto getCount = registry->ChildNamed(node, "get_count");
    const auto getZell = registry->ChildNamed(node, "get_zell");
    ASSERT_NE(getCount, 0u);
    ASSERT_NE(getZell, 0u);

    cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet);
    cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);
    EXPECT_TRUE(registry->DoValueCall(getCount, in, out)) << "nobody has moved in";
    ASSERT_NE(out->GetParameter(0), nullptr);
    // The count is five ordinary slots plus the street resident's, whether or not anyone is
    // active.
    EXPECT_EQ(out->GetParameter(0)->GetValSint32(), 6);

    struct cCase
    {
        double index;
        cIVQMMyZell* resident;
    };
    // Scripts pass numbers as doubles, so the index needs a range check before it becomes an
    // integer: 1e12 does not fit in 32 bits. The output set is reused, so a refused call must also
    // overwrite the resident left by the call before with null.
    for (const cCase& c : {cCase{0, &Resident(1)}, cCase{5, &Resident(30)}, cCase{6, nullptr},
                           cCase{-1, nullptr}, cCase{1e12, nullptr}})
    {
        cJXVariant index;
        index.SetValFloat64(c.index);
        in->SetParameter(0, index);
        EXPECT_EQ(registry->DoValueCall(getZell, in, out), c.resident != nullptr) << c.index;
        ASSERT_NE(out->GetParameter(0), nullptr);
        EXPECT_EQ(out->GetParameter(0)->GetValUnknown(), static_cast<cIHBUnknown*>(c.resident)) << c.index;
    }

    mAgents->Shutdown();
    EXPECT_EQ(
        registry->GetEntryID(static_cast<cIHBUnknown*>(static_cast<cIVQMMyZellAgentSimulator*>(mAgents))),
        0u);
    registry->Release();
}

TEST_F(AgentSimulator, SavesOnlyItsVersionAndRefusesAnother)
{
    cJXMemOStream out;
    ASSERT_TRUE(mAgents->Write(out));
    // The saved state is a two-byte version and nothing more, and it can be written and read
    // without Init.
    ASSERT_EQ(out.GetBytes().size(), 2u);
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    EXPECT_TRUE(mAgents->Read(in));

    // Read as a low byte first, this is version 2, which must be refused. The stream after it has
    // length 0, so a failed read of the version must be refused as well.
    const uint8 version2[] = {2, 0};
    cJXMemIStream refused(version2, sizeof version2);
    EXPECT_FALSE(mAgents->Read(refused));
    cJXMemIStream empty(version2, 0);
    EXPECT_FALSE(mAgents->Read(empty));
}
