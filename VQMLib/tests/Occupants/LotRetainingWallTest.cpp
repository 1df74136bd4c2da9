/*
 * Exercises the retaining walls of levelled lots from the ground up: the hash of each lot edge,
 * the choice of wall type, filing and removing the occupant, its models, and its record. The
 * fixture puts a simulator and a model class of its own behind the static calls of the occupant
 * class, then lets tests shape ground and lots and look at what was filed, built or inserted.
 * Hashes drive everything: zero means an edge needs no wall, and a changed value makes an update
 * rebuild that edge. Edges count 0 at minimum z, 1 at maximum x, 2 at maximum z, 3 at minimum x.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/RetainingWallWorld.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <vector>

namespace
{
using Wall = cVQMLotRetainingWallOccupant;
using Hashes = std::array<int, 4>;

// A wall model that keeps what it is given; Init fails on the edges listed.
class cFakeWallModel : public cIVQMLotRetainingWallModel, public cQ3DModelInstanceBasic
{
public:
    // Only the wall interface is answered here, with a reference the caller must release; other
    // ids go to the model base.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLotRetainingWallModel::kIID)
            return cQ3DModelInstanceBasic::QueryInterface(iid, out);
        *out = static_cast<cIVQMLotRetainingWallModel*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the reference calls, so the two overrides send them to the single count
    // kept by the model base.
    uint32 AddRef() override { return cQ3DModelInstanceBasic::AddRef(); }
    uint32 Release() override { return cQ3DModelInstanceBasic::Release(); }
    cVQMLotRetainingWallModel* GetWallModel() override { return nullptr; }
    cIQ3DModelInstance* AsModelInstance() override { return this; }
    int GetEdge() const override { return mEdge; }
    void SetTextureData(const uint32 textures[kZoomLevels], float) override
    {
        mTextures.assign(textures, textures + kZoomLevels);
    }
    // Edge and box are kept and the model is counted even when `ok` comes out false, so sMade
    // tells the attempts, not the successes.
    void Init(const cQ3DBoundingBox& box, int edge, bool& ok) override
    {
        mEdge = edge;
        mBox = box;
        ok = sFailingEdges.count(edge) == 0;
        ++sMade;
    }
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mBox; }
    uint32 GetSortValue(uint32& out) const override { return out = 0; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    // Handed to the model class as its factory; the cast settles through which base the new object
    // is seen as cIHBUnknown.
    static cIHBUnknown* Create() { return static_cast<cIVQMLotRetainingWallModel*>(new cFakeWallModel); }

    // Outside the valid edges 0 to 3 until Init runs, so a model that was never initialised cannot
    // pass for one of edge 0.
    int mEdge = 255;
    cQ3DBoundingBox mBox;
    std::vector<uint32> mTextures;
    // Static because the code under test creates the models: a test has to choose the failures
    // before any instance exists. The fixture resets this and sMade for each test.
    static inline std::set<int> sFailingEdges;
    static inline int sMade = 0;
};

// Wall types it knows load; the others do not.
class cWallTypes : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    // Notes the type before answering, so refused types show up in mAsked too.
    bool LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant*, uint32 type) override
    {
        mAsked.push_back(type);
        return mKnown.count(type) != 0;
    }
    std::set<uint32> mKnown;
    std::vector<uint32> mAsked;
};

class RetainingWalls : public RetainingWallWorld
{
protected:
    // The body runs after mTypes and mModelClass are built, so the simulator pointer refers to a
    // finished object.
    RetainingWalls()
    {
        cFakeWallModel::sFailingEdges.clear();
        cFakeWallModel::sMade = 0;
        WL::spBuildingDevelopmentSim = &mTypes;
    }
    ~RetainingWalls() override
    {
        // Models hold their occupant; dropping them breaks the cycle.
        for (cIVQMOccupant* occupant : mOccupants.mFiled)
            Wall::AddRetainingWallModels(occupant, false, false);
        // mTypes is destroyed right after this body, and the global pointer must not outlive it.
        // The models are dropped first, while simulator and model class are still in place.
        WL::spBuildingDevelopmentSim = nullptr;
        cFakeWallModel::sFailingEdges.clear();
    }

    // Computes the hashes afresh from the current ground and lots, using the lot's own altitude
    // and rectangle. Comparing them with StoredHashes shows whether an occupant is up to date.
    static Hashes HashesOf(cIVQMLot& lot, float* maxHeight = nullptr, bool* walled = nullptr)
    {
        VQMRect<int> rect;
        lot.GetBoundingRect(rect);
        Hashes hashes{};
        float height = 0.0f;
        const bool result = Wall::GetLotWallEdgeFlags(&lot, lot.GetAltitude(), rect, hashes.data(), height);
        if (maxHeight)
            *maxHeight = height;
        if (walled)
            *walled = result;
        return hashes;
    }
    // Returns a borrowed pointer: the reference taken by QueryInterface ends with this call, so
    // the wall lives on only while it stays filed or the test holds it. An index with nothing
    // filed throws through at().
    cIVQMLotRetainingWallOccupant* FiledWall(size_t index = 0)
    {
        cJXAutoRefCount<cIVQMLotRetainingWallOccupant> wall;
        mOccupants.mFiled.at(index)->QueryInterface(cIVQMLotRetainingWallOccupant::kIID,
                                                    wall.AsPPVoidParam());
        return wall;
    }
    static Hashes StoredHashes(cIVQMLotRetainingWallOccupant* wall)
    {
        Hashes hashes{};
        wall->GetEdgeHashArray(hashes.data());
        return hashes;
    }
    // Two models on the same edge would collapse into one entry, so the size of the map counts
    // edges rather than models.
    static std::map<int, cFakeWallModel*> ModelsByEdge(cIVQMOccupant* occupant)
    {
        std::map<int, cFakeWallModel*> byEdge;
        for (cFakeWallModel* model : Models(occupant))
            byEdge[model->mEdge] = model;
        return byEdge;
    }
    static std::vector<cFakeWallModel*> Models(cIVQMOccupant* occupant)
    {
        std::vector<cFakeWallModel*> models;
        cIVQM3DPlaceableObject* placeable = occupant->GetPlaceableObject();
        cIQ3DModelInstance* listed[16] = {};
        // Passes the room in the array in and brings the number of models out; without a placeable
        // object the loop never starts.
        uint32 count = 16;
        if (placeable)
            placeable->GetModels(listed, count);
        for (uint32 i = 0; placeable && i < count; ++i)
            models.push_back(dynamic_cast<cFakeWallModel*>(listed[i]));
        return models;
    }

    // A levelled lot of 2 by 2 cells at altitude 10 in the middle of the city,
    // with ground rising behind its maximum-x edge.
    cWallLot& MiddleLot()
    {
        // Keys are grid vertices, not cells. Cells 2 to 3 have vertices 2 to 4, so x = 4 is the
        // maximum-x edge, whose two ends also belong to edges 0 and 2.
        SetHeights({{{4, 2}, 12.5f}, {{4, 3}, 13.5f}, {{4, 4}, 11.0f}});
        return AddLot({2, 2, 3, 3}, 10.0f);
    }

    cWallTypes mTypes;
    cScopedWallModelClass mModelClass{&cFakeWallModel::Create};
};

TEST_F(RetainingWalls, EdgeHashesMixTheLotsBeyondWithTheHeightsAlong)
{
    cWallLot& lot = MiddleLot();
    // Beyond edge 1 a standing lot that is not levelled takes the first bit;
    // beyond edge 0 a destroyed one adds nothing; edge 3 sees levelled lots
    // only, higher though they stand.
    AddLot({4, 2, 4, 2}, 12.0f, 0);
    // Being destroyed is what rules this lot out; had it counted, edge 0 would carry a high bit
    // like edge 1.
    AddLot({2, 1, 3, 1}, 0.0f, 0).mState = cIVQMLot::kDestroyed;
    AddLot({1, 2, 1, 3}, 30.0f);
    float maxHeight = 0.0f;
    bool walled = false;
    const Hashes hashes = HashesOf(lot, &maxHeight, &walled);
    // Each vertex (i, j) along adds i * j * height (to the nearest, ties to
    // even) + 1.
    const uint32 edge0 = 1 + 1 + (4 * 2 * 12 + 1);
    // 12.5 rounds to 12 and 13.5 to 14, both to the even neighbour: 97 + 169 + 177 = 443 below the
    // high bit. Edge 0 shares only vertex (4, 2) with it and comes to 1 + 1 + 97 = 99.
    const uint32 edge1 = 0x80000000u + (4 * 2 * 12 + 1) + (4 * 3 * 14 + 1) + (4 * 4 * 11 + 1);
    const uint32 edge2 = 1 + 1 + (4 * 4 * 11 + 1);
    EXPECT_EQ(hashes, (Hashes{int(edge0), int(edge1), int(edge2), 0}));
    EXPECT_TRUE(walled);
    // The greatest height is reported unrounded, although the hashes use rounded heights.
    EXPECT_FLOAT_EQ(maxHeight, 13.5f);

    // A lot whose surroundings are all levelled needs no wall at all.
    AddLot({2, 4, 3, 4}, 0.0f);
    // These lots cover the cells of the destroyed and the unlevelled lot from above, and the
    // lookup has to find the new ones for edges 0 and 1 to drop to zero.
    AddLot({2, 1, 3, 1}, 0.0f);
    AddLot({4, 2, 4, 3}, 0.0f);
    EXPECT_EQ(HashesOf(lot, &maxHeight, &walled), (Hashes{0, 0, 0, 0}));
    EXPECT_FALSE(walled);
    // With no edge walled, the height is the lot's altitude of 10 plus 0.1; the ground at 13.5 no
    // longer counts.
    EXPECT_FLOAT_EQ(maxHeight, 10.1f);
}

TEST_F(RetainingWalls, EdgesOnTheCityBorderAndWrappedHashes)
{
    // The corner lot's maximum edges lie on the border: no wall, whatever
    // the ground.
    SetHeights({{{8, 6}, 50.0f}, {{6, 8}, 50.0f}, {{8, 8}, 50.0f}});
    const Hashes corner = HashesOf(AddLot({6, 6, 7, 7}, 0.0f));
    EXPECT_EQ(corner[1], 0);
    EXPECT_EQ(corner[2], 0);
    // Edges 0 and 3 face inwards and end in the raised vertices (8, 6) and (6, 8), so they keep
    // their walls.
    EXPECT_NE(corner[0], 0);
    EXPECT_NE(corner[3], 0);

    // Along edges 0 and 3 of this lot the sums come to exactly 2^32: the
    // edges keep their wall with hash 1.
    SetHeights({{{1, 1}, -2.0f}});
    // Vertex (1, 1) adds 1 * 1 * -2 + 1 = -1, which is 0xFFFFFFFF unsigned, and the other end adds
    // 1, so the sum wraps to 0. Left at 0 it would read as no wall. Edges 1 and 2 miss that vertex
    // and sum to 1 + 1 = 2.
    EXPECT_EQ(HashesOf(AddLot({1, 1, 1, 1}, -10.0f)), (Hashes{1, 2, 2, 1}));
}

TEST_F(RetainingWalls, WallTypesAreDrawnFromTheLotConfiguration)
{
    cWallLot& lot = MiddleLot();
    EXPECT_EQ(Wall::GetRetainingWallType(&lot), 0u) << "no configuration";
    cLotTestConfiguration configuration(0x7700);
    lot.mpConfiguration = &configuration;
    EXPECT_EQ(Wall::GetRetainingWallType(&lot), 0u) << "no walls listed";
    configuration.mRetainingWallIDs = {0xA1, 0xB2, 0xC3};
    // Both generators start from the same seed and must stay in step for five draws, which holds
    // only if each call takes exactly one number, drawn uniformly over the three listed types.
    Wall::Random().Seed(1234);
    cJXRandom same(1234);
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(Wall::GetRetainingWallType(&lot),
                  configuration.mRetainingWallIDs[same.RandomUint32Uniform(3)]);
}

TEST_F(RetainingWalls, AddingFilesAWallOnlyWhereALevelledLotNeedsOne)
{
    cWallLot& lot = MiddleLot();
    cLotTestConfiguration configuration(0x7700);
    configuration.mRetainingWallIDs = {0xA1};
    lot.mpConfiguration = &configuration;

    // A type whose properties do not load, an unlevelled lot: nothing.
    EXPECT_FALSE(Wall::AddRetainingWallOccupant(&lot, true));
    EXPECT_EQ(mTypes.mAsked, (std::vector<uint32>{0xA1}));
    // The type is made loadable at the same time, so that the missing levelled flag is the only
    // thing left to refuse the wall.
    lot.mFlags = 0;
    mTypes.mKnown = {0xA1};
    EXPECT_FALSE(Wall::AddRetainingWallOccupant(&lot, true));
    EXPECT_TRUE(mOccupants.mFiled.empty());
    EXPECT_EQ(lot.mFlags, 0);

    lot.mFlags = cIVQMLot::kFlagLevelled;
    // The return value tells nothing about success when adding; look at the filed occupants and
    // the lot's flag instead.
    EXPECT_FALSE(Wall::AddRetainingWallOccupant(&lot, true)) << "adding always answers false";
    ASSERT_EQ(mOccupants.mFiled.size(), 1u);
    EXPECT_EQ(lot.mFlags, cIVQMLot::kFlagLevelled | cIVQMLot::kFlagRetainingWall);
    cIVQMLotRetainingWallOccupant* wall = FiledWall();
    cIVQMOccupant* occupant = wall->AsOccupant();
    EXPECT_EQ(occupant->GetType(), cIVQMOccupant::kTypeLotRetainingWall);
    EXPECT_TRUE(occupant->IsInitialized());
    EXPECT_EQ(wall->GetLot(), &lot);
    EXPECT_EQ(wall->GetRetainingWallType(), 0xA1u);
    EXPECT_EQ(StoredHashes(wall), HashesOf(lot));
    EXPECT_EQ(wall->GetEdgeFlags(), 0b1111) << "every edge has a cell without a levelled lot";
    float min[3], max[3];
    occupant->GetBoundingBox(min, max);
    // Cells are 16 units wide, so vertices 2 to 4 span 32 to 64. The top lies at the lot's
    // altitude of 10 and the wall is as deep as the ground rises above it: 13.5 - 10 = 3.5, which
    // puts the bottom at 6.5.
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{32, 6.5f, 32}));
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{64, 10, 64}));
    EXPECT_EQ(cFakeWallModel::sMade, 0) << "the model maker makes the models";

    // Type 0 needs no properties.
    cWallLot& other = AddLot({5, 5, 5, 5}, -5.0f);
    // This lot has no configuration, so its type is 0. mKnown does not hold 0, yet the wall is
    // filed.
    EXPECT_FALSE(Wall::AddRetainingWallOccupant(&other, true));
    ASSERT_EQ(mOccupants.mFiled.size(), 2u);
    EXPECT_EQ(FiledWall(1)->GetRetainingWallType(), 0u);
}

TEST_F(RetainingWalls, RemovingAnAbsentWallAnswersFalseAndStillClearsTheFlag)
{
    cWallLot& lot = MiddleLot();
    // The flag is set by hand with no wall filed, a state that removal has to tidy up even though
    // it finds nothing to remove.
    lot.mFlags |= cIVQMLot::kFlagRetainingWall;
    EXPECT_FALSE(Wall::AddRetainingWallOccupant(&lot, false));
    EXPECT_EQ(lot.mFlags, cIVQMLot::kFlagLevelled);

    Wall::AddRetainingWallOccupant(&lot, true);
    // Holds the occupant past its removal, so that its state after shutdown can be looked at.
    cJXAutoRefCount<cIVQMOccupant> occupant(mOccupants.mFiled.at(0));
    EXPECT_TRUE(Wall::AddRetainingWallOccupant(&lot, false));
    EXPECT_TRUE(mOccupants.mFiled.empty());
    EXPECT_FALSE(occupant->IsInitialized());
    cJXAutoRefCount<cIVQMLotRetainingWallOccupant> wall;
    occupant->QueryInterface(cIVQMLotRetainingWallOccupant::kIID, wall.AsPPVoidParam());
    EXPECT_EQ(wall->GetLot(), nullptr) << "the lot is let go at shutdown";
    EXPECT_EQ(lot.mFlags, cIVQMLot::kFlagLevelled);
}

TEST_F(RetainingWalls, UpdatingRebuildsOnlyTheEdgesWhoseHashChanged)
{
    cWallLot& lot = MiddleLot();
    Wall::UpdateRetainingWalls(&lot);
    ASSERT_EQ(mOccupants.mFiled.size(), 1u) << "a levelled lot without a wall gets one";
    cIVQMOccupant* occupant = mOccupants.mFiled[0];
    cIVQMLotRetainingWallOccupant* wall = FiledWall();
    // Filing a wall builds no models, so they are made and inserted here; an update needs them in
    // place to show which ones it keeps.
    Wall::AddRetainingWallModels(occupant, true, true);
    const std::map<int, cFakeWallModel*> before = ModelsByEdge(occupant);
    ASSERT_EQ(before.size(), 4u);
    const Hashes hashes = StoredHashes(wall);

    Wall::UpdateRetainingWalls(&lot);
    EXPECT_EQ(cFakeWallModel::sMade, 4) << "unchanged hashes change nothing";
    EXPECT_EQ(ModelsByEdge(occupant), before);

    // The ground behind edge 1 rises; behind edge 2 a levelled lot comes.
    SetHeights({{{4, 3}, 20.0f}});
    AddLot({2, 4, 3, 4}, 0.0f);
    Wall::UpdateRetainingWalls(&lot);
    const Hashes after = StoredHashes(wall);
    EXPECT_EQ(after[0], hashes[0]);
    EXPECT_NE(after[1], hashes[1]);
    EXPECT_EQ(after[2], 0);
    EXPECT_EQ(after[3], hashes[3]);
    const std::map<int, cFakeWallModel*> models = ModelsByEdge(occupant);
    ASSERT_EQ(models.size(), 3u);
    // Comparing pointers proves that the models of unchanged edges were kept, not rebuilt with
    // equal contents.
    EXPECT_EQ(models.at(0), before.at(0));
    EXPECT_EQ(models.at(3), before.at(3));
    // Four models from the first build and one for edge 1; edge 2 only loses its model.
    EXPECT_EQ(cFakeWallModel::sMade, 5);
    EXPECT_TRUE(mRenderer.IsModelInserted(models.at(1)));
    EXPECT_EQ(mRenderer.mInserted.size(), 3u) << "the old models left the renderer";
    EXPECT_EQ(wall->GetEdgeFlags(), 0b1111) << "removing a model leaves the flags";

    // An unlevelled lot is left alone.
    lot.mFlags = 0;
    // The new height would change the hash of edge 1, so equal stored hashes show that the update
    // stopped at the missing levelled flag.
    SetHeights({{{4, 3}, 40.0f}});
    Wall::UpdateRetainingWalls(&lot);
    EXPECT_EQ(StoredHashes(wall), after);
}

TEST_F(RetainingWalls, UpdatingTheSurroundingsReachesEveryNeighbour)
{
    cWallLot& lot = MiddleLot();
    cWallLot& east = AddLot({4, 2, 4, 3}, 5.0f);
    cWallLot& north = AddLot({2, 4, 3, 5}, 0.0f, 0);
    // Only neighbours are handled: the middle lot is levelled and has no wall, and still gets none
    // from this call.
    Wall::UpdateSurroundingRetainingWalls(&lot);
    ASSERT_EQ(mOccupants.mFiled.size(), 1u) << "only the levelled neighbour gets a wall";
    EXPECT_EQ(FiledWall()->GetLot(), &east);
    EXPECT_EQ(north.mFlags, 0);
}

TEST_F(RetainingWalls, ModelsFollowTheEdgeFlags)
{
    cWallLot& lot = MiddleLot();
    Wall::AddRetainingWallOccupant(&lot, true);
    cIVQMOccupant* occupant = mOccupants.mFiled.at(0);
    cIVQMLotRetainingWallOccupant* wall = FiledWall();
    cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), Wall::kWallTextureProperty,
                                      std::vector<uint32>{0x100, 0x200, 0x300});
    // Set before the models are built, as Init reads it; edge 2 will report failure.
    cFakeWallModel::sFailingEdges = {2};

    EXPECT_TRUE(Wall::AddRetainingWallModels(occupant, true, false));
    const std::map<int, cFakeWallModel*> models = ModelsByEdge(occupant);
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models.count(2), 0u);
    // Bit n stands for edge n, so the failure on edge 2 turns 0b1111 into 0b1011, and the flags
    // again match the models that exist.
    EXPECT_EQ(wall->GetEdgeFlags(), 0b1011) << "a wall that builds nothing loses its flag";
    EXPECT_EQ(models.at(0)->GetOwner(), static_cast<cIHBUnknown*>(occupant));
    EXPECT_TRUE(mRenderer.mInserted.empty()) << "not inserted unless asked";
    // A short texture list is completed with the stand-ins of the missing zooms.
    EXPECT_EQ(models.at(0)->mTextures, (std::vector<uint32>{0x100, 0x200, 0x300, Wall::kFallbackTextureID + 3,
                                                            Wall::kFallbackTextureID + 4}));
    float min[3], max[3];
    occupant->GetBoundingBox(min, max);
    EXPECT_EQ(models.at(1)->mBox.minimum, (cQ3DVector3{min[0], min[1], min[2]}));

    cIVQMLotRetainingWallModel* found = nullptr;
    EXPECT_FALSE(Wall::FindRetainingWallModel(occupant->GetPlaceableObject(), 2, found));
    ASSERT_TRUE(Wall::FindRetainingWallModel(occupant->GetPlaceableObject(), 1, found));
    EXPECT_EQ(found->AsModelInstance(), static_cast<cIQ3DModelInstance*>(models.at(1)));
    // A successful find hands out a reference, which has to be given back before the models are
    // dropped.
    found->Release();

    EXPECT_TRUE(Wall::AddRetainingWallModels(occupant, false, false));
    EXPECT_TRUE(Models(occupant).empty());
    EXPECT_TRUE(Wall::AddRetainingWallModel(occupant, wall, 3, false, false))
        << "a missing model is no failure";
}

TEST_F(RetainingWalls, WallTexturesWithoutAnyListAreZero)
{
    cJXAutoRefCount<Wall> wall(new Wall);
    // Filled with ones so that entries left untouched would show. With no list at all every zoom
    // gets 0, unlike a short list, whose tail is filled with fallback ids.
    uint32 textures[Wall::kZoomLevels] = {1, 1, 1, 1, 1};
    Wall::GetWallTextures(wall->AsPropertyHolder(), textures);
    EXPECT_EQ(std::vector<uint32>(textures, textures + 5), std::vector<uint32>(5, 0u));
    cKZPropertyHelp::SetPropertyValue(wall->AsPropertyHolder(), Wall::kWallTextureProperty,
                                      std::vector<uint32>{1, 2, 3, 4, 5, 6});
    // The sixth id has no zoom level and is cut off; writing it would run past the end of the
    // array.
    Wall::GetWallTextures(wall->AsPropertyHolder(), textures);
    EXPECT_EQ(std::vector<uint32>(textures, textures + 5), (std::vector<uint32>{1, 2, 3, 4, 5}));
}

std::vector<uint8> Written(const Wall& wall)
{
    cJXMemOStream out;
    EXPECT_TRUE(wall.Write(out));
    return out.GetBytes();
}

// A record stores hashes and flags separately, and reading adds the bit of every edge whose hash
// is not zero. The lot is no part of what comes back.
TEST(RetainingWallRecord, ReadsBackAndRestoresTheFlagsOfHashedEdges)
{
    cJXAutoRefCount<Wall> wall(new Wall);
    const float position[3] = {48, 10, 48}, size[3] = {32, 3.5f, 32};
    const int hashes[4] = {7, 0, -9, 0};
    wall->SetPosition(position);
    wall->SetSize(size);
    wall->SetEdgeHashArray(hashes);
    wall->SetEdgeFlags(0b0001); // the flag of edge 2 is missing
    wall->SetRetainingWallType(0xA1);
    std::vector<uint8> bytes = Written(*wall);

    cJXAutoRefCount<Wall> read(new Wall);
    // Declared after `read` and therefore destroyed before it, so the wall must have let go of the
    // lot by then.
    cWallLot held({0, 0, 0, 0}, 0.0f);
    read->SetLot(&held);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read->Read(in));
    // Hashes 7 and -9 belong to edges 0 and 2; a negative hash counts as well. The stored 0b0001
    // gains bit 2 and becomes 0b0101.
    EXPECT_EQ(read->GetEdgeFlags(), 0b0101);
    EXPECT_EQ(read->GetRetainingWallType(), 0xA1u);
    EXPECT_EQ(read->GetLot(), nullptr) << "the lot held before is let go";
    float min[3], max[3];
    read->GetBoundingBox(min, max);
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{32, 6.5f, 32}));
    // The source still has the incomplete flags; bringing them in line makes the two records
    // comparable byte for byte.
    wall->SetEdgeFlags(0b0101);
    EXPECT_EQ(Written(*read), Written(*wall));

    // Another version reads nothing.
    bytes[0] = 3;
    cJXMemIStream other(bytes.data(), bytes.size());
    EXPECT_FALSE(read->Read(other));
    // The version takes two bytes, and reading stops right behind it when it does not match.
    EXPECT_EQ(other.GetPosition(), 2u);
}
} // namespace
