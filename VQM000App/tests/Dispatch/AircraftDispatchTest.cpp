/*
 * Checks that a hangar's availability flags keep step with the planes the dispatch manager sends
 * out and gets back. The fixture joins a real manager to the real fire plane source through the WL
 * globals, and Hangar announces buildings to that source by message. Tests then dispatch through
 * the manager and let the fake automaton report its state, where 0 means home.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/Dispatch/DispatchWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/tests/PostedMessages.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"

#include <gtest/gtest.h>

#include <vector>

// The fire planes' source behind the city's dispatch manager, with the
// aircraft manager making every plane it is asked for.
class AircraftDispatch : public ::testing::Test
{
protected:
    using Planes = cVQMFirePlaneDispatchSource;
    static constexpr int32 kPlanes = int32(kVQMFirePlaneSourceTable.dispatchType);

    AircraftDispatch() : mManager(new cVQMDispatchManager())
    {
        // The manager is reachable and initialised before the source's Init, since nothing in
        // these tests hands the source to it.
        WL::spDispatchManager = mManager;
        WL::spAircraftManager = &mAutomata;
        mManager->Init();
        mPlanes->AddRef();
        mPlanes->Init();
    }
    ~AircraftDispatch() override
    {
        // The source is shut down before the manager, and the globals are cleared last so that
        // both can still reach them.
        mPlanes->Shutdown();
        mPlanes->Release();
        mManager->Shutdown();
        WL::spAircraftManager = nullptr;
        WL::spDispatchManager = nullptr;
    }
    // A building with planes at (x, z), announced to the source.
    cTestOccupant& Hangar(float x, float z, int32 planes)
    {
        // The building reaches 8 to each side, which puts its middle at (x, z). mHangars keeps it
        // alive, and the returned reference survives growth of the vector because just the
        // pointers move.
        cTestOccupant& hangar = *mHangars.emplace_back(new cTestOccupant(x - 8, z - 8, x + 8, z + 8));
        hangar.mbHolder = true;
        // The plane count has to be on the building before the message announces it.
        cKZPropertyHelp::SetPropertyValue(hangar.AsPropertyHolder(),
                                          kVQMFirePlaneSourceTable.propAircraftCount, planes);
        cJXAutoRefCount<cJXMessage2Standard> inserted(new cJXMessage2Standard());
        inserted->SetType(Planes::kMsgOccupantInserted);
        inserted->SetVoid1(static_cast<cIVQMOccupant*>(&hangar));
        mPlanes->DoMessage(inserted);
        return hangar;
    }
    static uint32 Home(cTestOccupant& hangar)
    {
        // One bit for each plane at home, so two planes give 0b11. A hangar without the property
        // reads as 0.
        uint32 flags = 0;
        cKZPropertyHelp::GetPropertyValue(hangar.AsPropertyHolder(),
                                          kVQMFirePlaneSourceTable.propAvailabilityFlags, flags);
        return flags;
    }

    cPostedMessages mMessages;
    cFakeDispatchAutomata mAutomata;
    cJXAutoRefCount<cVQMDispatchManager> mManager;
    std::vector<cJXAutoRefCount<cTestOccupant>> mHangars;
    Planes* mPlanes = new Planes();
};

TEST_F(AircraftDispatch, APlaneFliesFromTheNearestHangarAndComesHome)
{
    cTestOccupant& far = Hangar(1000, 1000, 2);
    cTestOccupant& near = Hangar(200, 200, 2);
    ASSERT_TRUE(mManager->CanDispatch(kPlanes, 100, 100));
    const uint32 id = mManager->Dispatch(kPlanes, 100, 100);
    ASSERT_NE(id, 0u);
    cIVQMDispatchManager::DispatchInfo info;
    ASSERT_TRUE(mManager->GetDispatchInfo(id, info));
    EXPECT_EQ(info.station, static_cast<cIVQMOccupant*>(&near));
    // The far hangar was announced first and its two planes have numbers 1 and 2, so the near one
    // starts at 3. Its first plane is bit 0, which leaves 0b10 at home.
    EXPECT_EQ(info.callNumber, 3u);
    EXPECT_EQ(Home(near), 0b10u);
    EXPECT_EQ(Home(far), 0b11u);

    static_cast<cFakeDispatchAutomaton*>(info.automaton)->ReportState(0);
    EXPECT_EQ(mManager->GetDispatchCount(kPlanes), 0u);
    EXPECT_EQ(Home(near), 0b11u);
}

TEST_F(AircraftDispatch, APlaneThatCannotBeMadeStaysHome)
{
    cTestOccupant& hangar = Hangar(200, 200, 1);
    // Taken away after the hangar is announced, so the plane is known but cannot be made. The
    // dispatch must fail with 0 and give the plane's bit back.
    WL::spAircraftManager = nullptr;
    EXPECT_EQ(mManager->Dispatch(kPlanes, 100, 100), 0u);
    EXPECT_EQ(Home(hangar), 1u);
    EXPECT_EQ(mManager->GetDispatchCount(kPlanes), 0u);
}
