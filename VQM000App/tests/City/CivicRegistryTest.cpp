/*
 * Checks the civic simulator's entry in the game data registry from Init to Shutdown: a node named
 * civic under the root, with a callable child that returns the landmark count. The child's ID is
 * found once and then used for calls with different counts, and at the end to see that it is no
 * longer valid.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/App/cVQMGameDataRegistry.h"
#include "VQMSim/tests/Civic/CivicFixture.h"

#include <string>

TEST_F(CivicTest, ScriptsReadTheLandmarkCountUnderCivic)
{
    cJXAutoRefCount<cVQMGameDataRegistry> registry(new cVQMGameDataRegistry());
    ASSERT_TRUE(mFramework.Start(registry));
    ASSERT_TRUE(mCivic->Init());
    const auto node = registry->GetEntryID(static_cast<cIVQMCivicBuildingSimulator*>(mCivic));
    ASSERT_NE(node, 0u);
    EXPECT_STREQ(registry->GetEntryName(node)->ToChar(), "civic");
    EXPECT_EQ(registry->GetParentNodeEntry(node), registry->GetRootNodeEntry());
    // Stays 0 if the visitor is never called, which the assertion after the visit catches.
    cIVQMGameDataRegistry::tEntryID call = 0;
    registry->VisitImmediateChildren(
        node,
        [](cIVQMGameDataRegistry::tEntryID entry, void* data)
        {
            *static_cast<cIVQMGameDataRegistry::tEntryID*>(data) = entry;
            return false;
        },
        &call);
    ASSERT_NE(call, 0u);
    EXPECT_STREQ(registry->GetEntryName(call)->ToChar(), "get_landmark_count");
    EXPECT_TRUE(registry->CheckEntryFlags(call, cIVQMGameDataRegistry::kEntryFlagCall));

    for (uint32 landmarks : {0u, 2u})
    {
        SCOPED_TRACE(landmarks);
        // Tops up to the wanted count: no building is added for 0, and the loop runs until the
        // simulator reports 2 in the second round.
        while (mCivic->GetLandmarkCount() < landmarks)
        {
            cCivicBuilding& landmark = Building(0x5C01);
            landmark.GiveItem(Civic::kDepartmentID, Civic::kLandmarkPurpose, 10);
            Standing(landmark);
        }
        cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet()),
            out(new cHBCommandParameterSet());
        ASSERT_TRUE(registry->DoValueCall(call, in, out));
        // Neither expected count is 99, so a value left unwritten cannot pass.
        uint32 count = 99;
        ASSERT_NE(out->GetParameter(1), nullptr);
        EXPECT_TRUE(out->GetParameter(1)->GetValUint32(count));
        EXPECT_EQ(count, landmarks);
    }

    mCivic->Shutdown();
    EXPECT_EQ(registry->GetEntryID(static_cast<cIVQMCivicBuildingSimulator*>(mCivic)), 0u);
    EXPECT_FALSE(registry->IsValidEntry(call));
}
