/*
 * Checks how a network piece gets its path set. Offer registers a template with the recording
 * resource manager that SetUp puts in WL::spRM; a piece is then drawn with an id and asked through
 * PathConnectionExists or GetPathInfo. The first question looks the template up, turns and moves
 * it into the piece's cell and keeps the result until the piece is drawn again. Expected points
 * are world coordinates, where cell (2, 3) spans x 32 to 48 and z 48 to 64.
 */
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/PathSetFromText.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

#include <gtest/gtest.h>

namespace
{
using VQMPathKey::Make;

// A car path across the cell from edge 0 to edge 2, on the ground.
const std::string kCrossingCarPath = "VQMPATHS\n1.2\n1\n0\n0\n1\n0\n0\n2\n0\n2\n-8,0,0\n8,0,0\n";
// A car path across a structure three cells wide, drawn in 3D.
const std::string kStructureCarPath = "VQMPATHS\n1.2\n1\n0\n1\n1\n0\n255\n255\n0\n2\n-24,0,2\n24,0,2\n";

class NetworkPiecePaths : public ::testing::Test
{
protected:
    void SetUp() override { WL::spRM = &mResources; }
    void TearDown() override { WL::spRM = nullptr; }

    // mTemplates keeps the fixture's own reference to each template, so a count of 1 after a
    // test's questions means that the piece holds none.
    void Offer(uint32 group, uint32 instance, const std::string& text)
    {
        mTemplates.push_back(PathSetFromText(text));
        ASSERT_TRUE(mTemplates.back());
        mResources.mObjects[{cIVQMPathInfo::kResourceType, group, instance}] =
            static_cast<cIVQMPathInfo*>(mTemplates.back());
    }

    static void ExpectPath(cIVQMPathInfo* paths, uint32 key, const cQ3DVector3& first,
                           const cQ3DVector3& last)
    {
        ASSERT_NE(paths, nullptr);
        const cIVQMPathInfo::Points* points = paths->GetPath(key, nullptr);
        ASSERT_NE(points, nullptr) << std::hex << key;
        EXPECT_EQ(points->front(), first);
        EXPECT_EQ(points->back(), last);
        EXPECT_EQ(paths->GetPathMap().at(key).mFlags, 0) << "its ends meet their edges";
    }

    cRecordingResourceManager mResources;
    std::vector<cJXAutoRefCount<cVQMPathInfo>> mTemplates;
};
} // namespace

TEST_F(NetworkPiecePaths, APieceLaysItsTemplateTurnedIntoItsCellAndReportsItsConnections)
{
    Offer(cVQMNetworkOccupant::kPathGroup, 0x100, kCrossingCarPath);
    Piece piece = MakePieceInCell(2, 3);
    piece->SetQuadDraw(0x100, 1);
    EXPECT_EQ(piece->PathConnectionExists(1, 1, 3), 1) << "asking builds the set";
    cIVQMPathInfo* paths = piece->GetPathInfo();
    // The template runs from (-8, 0) to (8, 0) about the cell centre (40, 56). One quarter turn
    // puts its start at (0, -8), which is (40, 48) in the world, and its edges 0 and 2 become 1
    // and 3.
    ExpectPath(paths, Make(0, 1, 0, 1, 3), {40, 0, 48}, {40, 0, 64});
    EXPECT_EQ(piece->GetPathInfo(), paths) << "kept";
    EXPECT_EQ(piece->PathConnectionExists(0, 255, 255), 1);
    EXPECT_EQ(piece->PathConnectionExists(1, 0, 2), 0);
    EXPECT_EQ(mResources.mAsked,
              (std::vector<cHBPersistResourceKey>{{cIVQMPathInfo::kResourceType, 0x69668828, 0x100}}));

    // Another piece drawn on the cell drops the set; it is built again.
    piece->SetQuadDraw(0x100, 0);
    ExpectPath(piece->GetPathInfo(), Make(0, 1, 0, 0, 2), {32, 0, 56}, {48, 0, 56});
    EXPECT_EQ(mResources.mAsked.size(), 2u);
    EXPECT_EQ(mTemplates.front()->GetRefCount(), 1u) << "the template is let go";
}

TEST_F(NetworkPiecePaths, AnOverriddenPieceTakesItsShareOfTheStructuresPaths)
{
    Offer(cVQMNetworkOccupant::kPathOverrideGroup, 0x55, kStructureCarPath);
    Piece piece = MakePieceInCell(2, 3);
    piece->SetQuadDraw(0x100, 0);
    piece->SetPathIDOverride(0x55);
    cIVQMPathInfo* paths = piece->GetPathInfo();
    // The structure's path runs from x -24 to 24 with 255 for both edges. The middle cell keeps -8
    // to 8, which is x 32 to 48 at height 2, and its cut ends take edges 0 and 2.
    ExpectPath(paths, Make(0, 1, 0, 0, 2), {32, 2, 56}, {48, 2, 56});
    EXPECT_EQ(paths->GetPathMap().size(), 1u);
    EXPECT_TRUE(paths->UseElevation());
    EXPECT_EQ(piece->PathConnectionExists(1, 0, 2), 1);
}

TEST_F(NetworkPiecePaths, APieceWithoutATemplateHasNoPaths)
{
    Piece piece = MakePieceInCell(2, 3);
    piece->SetQuadDraw(0x100, 0);
    EXPECT_EQ(piece->GetPathInfo(), nullptr);
    EXPECT_EQ(piece->PathConnectionExists(0, 255, 255), 0);
    WL::spRM = nullptr;
    EXPECT_EQ(piece->GetPathInfo(), nullptr);
}
