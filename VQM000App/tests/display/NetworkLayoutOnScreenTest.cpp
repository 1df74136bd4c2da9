// The network layout map of a small city drawn through the city renderer's
// draw context by the real driver, read back from the colour buffer.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutView.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/display/DrawContextDisplay.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

#include <vector>

namespace
{
class cLayoutScreenRenderer : public cUncounted<cNullVQM3DRender>
{
};

// Looking straight down at cell (0, 0) of a 4 × 4 cell city of flat ground,
// with a road along x in that cell.
class NetworkLayoutOnTheDisplay : public DrawContextDisplay
{
protected:
    void SetUp() override
    {
        DrawContextDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LookDownAtFirstCell();
        WL::spRenderer = &mRenderer;
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = mOccupants;
        ASSERT_TRUE(mOccupants->SetCitySize(64, 64) && mOccupants->Init());
        mbStarted = true;
        mRoad->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kRoad]);
        mRoad->SetEdgeTypesFlag(cIVQMNetworkManager::kRoad, 0x00020002);
        ASSERT_TRUE(mOccupants->InsertOccupant(mRoad->AsOccupant(), 0));
    }

    void TearDown() override
    {
        if (mbStarted)
        {
            mOccupants->RemoveOccupant(mRoad->AsOccupant(), false, 0);
            mOccupants->Shutdown();
        }
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spRenderer = nullptr;
        DrawContextDisplay::TearDown();
    }

    cSizedCity mCity{4, 4};
    cLayoutScreenRenderer mRenderer;
    cUncounted<cNullTRNTerrain> mTerrain;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    Piece mRoad = MakePieceInCell(0, 0);
    bool mbStarted = false;
};

TEST_F(NetworkLayoutOnTheDisplay, TheRoadsCellShowsTheRoadColourAndTheEmptyCellBesideItNothing)
{
    cJXAutoRefCount<cVQMNetworkLayoutView> view(new cVQMNetworkLayoutView);
    view->Init();
    view->RebuildMap();
    BeginFrame();
    // The renderer's frame lights the scene before its view objects draw.
    mContext.SetLighting(true);
    view->Update(&mContext);
    const std::vector<uint32> pixels = PixelsAt({{4, 0, 4}, {12, 0, 4}, {4, 0, 12}, {12, 0, 12}, {20, 0, 8}});
    ASSERT_EQ(pixels.size(), 5u);
    const uint32 road = cVQMNetworkLayoutView::kDefaultColors[3] & 0x00FFFFFF;
    for (size_t quarter = 0; quarter < 4; ++quarter)
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(int(pixels[quarter] >> shift & 0xFF), int(road >> shift & 0xFF), 3)
                << "quarter " << quarter << ", bit " << shift;
    EXPECT_EQ(pixels[4], 0u);
}
} // namespace
