/*
 * Checks lot base textures at two levels, the occupant that owns a list of textured cells and the
 * model that draws one cell, against small fakes of the terrain, lots, view and renderer. The
 * fixture points the shared WL pointers at its own fakes before a test and clears them afterwards,
 * so an occupant or model built in a test finds them without being handed them. Tests build
 * entries with LotEntry, mostly pass them through Make, and then compare specifications, vertices
 * or the lines that the fakes recorded. The random generator and the frame counts are static, so
 * the fixture seeds the one and flushes the other.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQMLib/Drawing/cVQMCellTextureModel.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using LotSpec = cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification;
using LotTextureOccupant = cJXAutoRefCount<cVQMLotBaseTextureOccupant>;
constexpr uint32 kLotTextureGroup = cVQMCellTextureModel::kTextureGroup;
// Cells along each side of the city, so 7 is the last valid coordinate and 8 the first one
// outside.
constexpr int kLotTextureCells = 8;

// Ground that rises one metre per vertex in x and two in z.
class cLotTextureTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    uint32 CellCountX() override { return kLotTextureCells; }
    uint32 CellCountZ() override { return kLotTextureCells; }
    // The slopes differ in x and z, so swapped axes show up as a wrong altitude: vertex (1, 2) is
    // 100 + 1 + 4 = 105, while (2, 1) is 104.
    float GetAltitudeAtVertex(int x, int z) const override { return 100.0f + float(x) + 2.0f * float(z); }
    void GetCellCornerAltitudes(uint32 x, uint32 z, float* out) const override
    {
        const int i = int(x), j = int(z);
        // The corners run round the cell: (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z). The
        // model's vertices go row by row instead, so the two orders must not be mixed.
        const float corners[4] = {GetAltitudeAtVertex(i, j), GetAltitudeAtVertex(i, j + 1),
                                  GetAltitudeAtVertex(i + 1, j + 1), GetAltitudeAtVertex(i + 1, j)};
        std::copy(corners, corners + 4, out);
    }
};

class cLotTextureLevelLot : public cUncounted<cNullVQMLot>
{
public:
    int GetFlags() const override { return kFlagLevelled; }
    // Higher than any ground here, which peaks at 100 + 8 + 16 = 124 at the far corner, so a cell
    // held flat cannot be mistaken for a draped one.
    float GetAltitude() const override { return 150.0f; }
};

// One levelled lot over cells (1..2, 1..2).
class cLotTextureLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // The four cells share one lot object. The pointer is to a member and carries no added
        // reference, so it is good only as long as this manager.
        return x >= 1 && x <= 2 && z >= 1 && z <= 2 ? &mLot : nullptr;
    }
    cLotTextureLevelLot mLot;
};

class cLotTextureDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    bool GetForceEmptyLotBaseTextures() override { return mbForce; }
    // Off by default, so cells on the levelled lot come out flat until a test sets this.
    bool mbForce = false;
};

class cLotTextureView : public cUncounted<cNullView3DWin>
{
public:
    bool GetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override
    {
        // The filter is null until a test calls ViewFilter, yet the call still answers true.
        info.mpFilter = mpFilter;
        return true;
    }
    cJXAutoRefCount<cIVQMOccupantFilter> mpFilter;
};

class cLotTextureRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    VQMDrawContext* GetDrawContext() override { return &mContext; }
    bool RemoveModel(cIQ3DModelInstance*) override { return Note("remove"); }
    bool MoveModel(cIQ3DModelInstance*) override { return Note("move"); }
    bool ChangeModel(cIQ3DModelInstance*, int kind) override
    {
        return Note("change " + std::to_string(kind));
    }
    // Returns true so that the overrides can record and report success in one statement. The tests
    // compare the whole log, so an unexpected extra call fails them too.
    bool Note(const std::string& line)
    {
        mLog.push_back(line);
        return true;
    }
    VQMDrawContext mContext;
    std::vector<std::string> mLog;
};

// The terrain drawer a draped cell asks to draw itself.
class cLotTextureTerrainView : public cNullTRNTerrainView, public cIVQMViewObject3D
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Just one interface is answered, and no reference is added for it because the counts
        // below are constant. The cast matters: the class has several bases, and the untyped
        // pointer must hold the address of the one asked for.
        if (iid != cITRNTerrainView::kIID)
            return false;
        *out = static_cast<cITRNTerrainView*>(this);
        return true;
    }
    // A constant count means that releasing never deletes the object, which a test keeps on the
    // stack.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Update(VQMDrawContext*) override { return true; }
    bool Pick(const cQ3DVector3&, const cQ3DVector3&, VQMDrawContext*, float*) override { return false; }
    using cNullTRNTerrainView::Pick;
    void DrawTexturedTerrainQuad(cIVQMDrawContext*, uint32 x, uint32 z, cQ3DVector2* uv, float alpha,
                                 bool anywhere) override
    {
        mDraws.push_back({x, z, uv[1].x, alpha, anywhere});
    }
    struct sDraw
    {
        uint32 x, z;
        float u1, alpha;
        bool anywhere;
    };
    std::vector<sDraw> mDraws;
};

// An entry is opaque unless told otherwise. The default texture has no images registered with the
// fake binding factory, which does not matter to tests that look at cells and bounds alone.
LotSpec LotEntry(uint8 x, uint8 z, uint32 texture = 0x1000, uint8 alpha = 255)
{
    LotSpec entry;
    entry.texture = texture;
    entry.x = x;
    entry.z = z;
    entry.alpha = alpha;
    return entry;
}

// Asks for the count first and sizes the array to it; an occupant without a placeable object gives
// an empty list. The result holds plain pointers, so a caller that compares them after a change
// must keep its own references.
std::vector<cIQ3DModelInstance*> LotModels(cVQMLotBaseTextureOccupant& occupant)
{
    cIVQM3DPlaceableObject* placeable = occupant.GetPlaceableObject();
    uint32 count = placeable ? placeable->GetModelCount() : 0;
    std::vector<cIQ3DModelInstance*> models(count);
    if (placeable)
        placeable->GetModels(models.data(), count);
    return models;
}

cVQMCellTextureModel& LotCell(cIQ3DModelInstance* model)
{
    // A cast to a reference throws when the model is of another class, so the test fails there
    // instead of reading the wrong type.
    return dynamic_cast<cVQMCellTextureModel&>(*model);
}

class LotBaseTexture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WL::spTerrain = &mTerrain;
        WL::spLotManager = &mLots;
        WL::spLotDeveloper = &mDeveloper;
        WL::spView3D = &mView;
        WL::spRenderer = &mRenderer;
        WL::spTextureBindingFactory = &mBindings;
        // A fixed seed for the generator that occupants share makes the random frames the same
        // from run to run.
        cVQMLotBaseTextureOccupant::Random().Seed(7);
    }
    void TearDown() override
    {
        // The fakes are members and die with the fixture, so the shared pointers must not outlive
        // the test.
        WL::spTerrain = nullptr;
        WL::spLotManager = nullptr;
        WL::spLotDeveloper = nullptr;
        WL::spView3D = nullptr;
        WL::spRenderer = nullptr;
        WL::spTextureBindingFactory = nullptr;
        // The counts are kept across occupants. Left in place, those learned from this test's
        // binding factory would answer for the next test's textures.
        cVQMLotBaseTextureOccupant::FlushFrameCounts();
    }
    // Takes the list by value because the occupant wants a pointer to mutable entries. The result
    // of setting the list is not checked, so entries that are refused simply do not appear in the
    // occupant.
    static LotTextureOccupant Make(std::vector<LotSpec> entries)
    {
        LotTextureOccupant occupant(new cVQMLotBaseTextureOccupant);
        occupant->Init();
        occupant->SetTextureSpecification(entries.data(), uint32(entries.size()), nullptr);
        return occupant;
    }
    void ViewFilter(uint32 includedType) { mView.mpFilter = new cVQMOccupantTypeFilter(includedType); }

    cLotTextureTerrain mTerrain;
    cLotTextureLotManager mLots;
    cLotTextureDeveloper mDeveloper;
    cLotTextureView mView;
    cLotTextureRenderer mRenderer;
    cFakeTextureBindingFactory mBindings;
};

// The same cells in any order keep their models and only update them; one
// other cell makes new ones.
TEST_F(LotBaseTexture, SameCellsUpdateModelsInPlaceAndOtherCellsReloadThem)
{
    LotTextureOccupant occupant = Make({LotEntry(4, 4, 0x10), LotEntry(5, 4, 0x20), LotEntry(4, 5, 0x30)});
    ViewFilter(cIVQMOccupant::kTypeLotBaseTexture);
    ASSERT_TRUE(occupant->LoadModels(true));
    occupant->SetFlag(cIVQMOccupant::kFlagShown);
    const auto before = LotModels(*occupant);
    // The order of the models matters below: index 2 is cell (4, 5).
    ASSERT_EQ(before.size(), 3u);
    // Held, so that a model let go early cannot be mistaken for a kept one.
    const std::vector<cJXAutoRefCount<cIQ3DModelInstance>> held(before.begin(), before.end());

    std::vector<LotSpec> reordered = {LotEntry(4, 5, 0x31), LotEntry(4, 4, 0x11), LotEntry(5, 4, 0x21)};
    occupant->SetTextureSpecification(reordered.data(), 3, nullptr);
    EXPECT_EQ(LotModels(*occupant), before);
    // One change for each of the three models and nothing else: no model was removed or moved.
    EXPECT_EQ(mRenderer.mLog, std::vector<std::string>(3, "change 2"));
    // The new list starts with cell (4, 5), but index 0 still belongs to (4, 4) and has taken that
    // cell's new texture, 0x11.
    EXPECT_EQ(occupant->GetSpecifications()[0].texture, 0x11u) << "matched by cell, kept in place";
    EXPECT_EQ(LotCell(before[2]).GetSpecification().texture, 0x31u);

    // Two cells stay and (6, 6) replaces (5, 4). This time the new list's order is taken over, so
    // index 2 becomes the cell at x = 6.
    std::vector<LotSpec> moved = {LotEntry(4, 5), LotEntry(4, 4), LotEntry(6, 6)};
    occupant->SetTextureSpecification(moved.data(), 3, nullptr);
    const auto after = LotModels(*occupant);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after, before);
    EXPECT_EQ(LotCell(after[2]).GetSpecification().x, 6);
    EXPECT_TRUE(occupant->GetPlaceableObject()->IsVisible()) << "the view's filter includes it";

    // A view that excludes it takes the updated models out of the renderer.
    ViewFilter(cIVQMOccupant::kTypeFlora);
    // Drops what the reload may have logged, so that the comparison below sees just this update.
    mRenderer.mLog.clear();
    EXPECT_TRUE(occupant->UpdateVertexAltitudes(false, true, nullptr));
    EXPECT_EQ(mRenderer.mLog, std::vector<std::string>(3, "remove"));
}

// Only cells of the city are taken; a list without any changes nothing.
TEST_F(LotBaseTexture, CellsOutsideTheCityAreRefused)
{
    // Three ways to meet the border: z = 7 is the last row inside, x = 8 the first column outside,
    // and z = 200 lies far out. One entry of the three is left.
    LotTextureOccupant occupant = Make({LotEntry(1, 7), LotEntry(kLotTextureCells, 2), LotEntry(3, 200)});
    std::vector<VQMPoint<int>> cells;
    EXPECT_EQ(occupant->GetCellCoverage(cells, nullptr), 1u);
    EXPECT_EQ(cells, (std::vector<VQMPoint<int>>{{1, 7}}));
    std::vector<LotSpec> outside = {LotEntry(9, 9)};
    EXPECT_FALSE(occupant->SetTextureSpecification(outside.data(), 1, nullptr));
    // The refused list has not emptied the occupant; its earlier cell is still there.
    EXPECT_EQ(occupant->GetSpecifications().size(), 1u);
}

// Frame 255 draws a frame below the count that the zoom-4 texture (or the
// texture itself) shows; a single or unbound frame is 0.
TEST_F(LotBaseTexture, RandomFramesStayBelowTheFrameCount)
{
    // 0x2004 is the zoom-4 key of texture 0x2000, that is 0x2000 + 4. Texture 0x3000 has no such
    // key here and is found under its own, and 0x4000 is not known at all.
    mBindings.KnowImagesByKey(kLotTextureGroup, 0x2004, 3);
    mBindings.KnowImagesByKey(kLotTextureGroup, 0x3000, 1);
    // A single draw could fall below 3 by luck; twenty rounds make a wrong range likely to show.
    for (int round = 0; round < 20; ++round)
    {
        std::vector<LotSpec> entries = {LotEntry(0, 0, 0x2000), LotEntry(1, 0, 0x3000),
                                        LotEntry(2, 0, 0x4000), LotEntry(3, 0, 0x2000)};
        for (LotSpec& entry : entries)
            entry.frame = LotSpec::kRandomFrame;
        // Set after the loop, which would overwrite it. The value is beyond the texture's three
        // frames, and shows that a chosen frame is not clamped.
        entries[3].frame = 9;
        LotTextureOccupant occupant = Make(entries);
        const auto& frames = occupant->GetSpecifications();
        EXPECT_LT(frames[0].frame, 3);
        EXPECT_EQ(frames[1].frame, 0);
        EXPECT_EQ(frames[2].frame, 0);
        EXPECT_EQ(frames[3].frame, 9) << "a chosen frame is kept";
    }
    // Twenty occupants with two entries each use this texture, yet the factory was asked once, so
    // the count is shared between occupants.
    EXPECT_EQ(std::count(mBindings.mRequests.begin(), mBindings.mRequests.end(),
                         "key " + std::to_string(kLotTextureGroup) + " " + std::to_string(0x2004)),
              1)
        << "frame counts are asked once";
}

// Orientation 0 lays u along +x and v along +z; each turn rotates the
// texture a quarter; mirroring reverses u.
TEST_F(LotBaseTexture, OrientationsTurnAndMirrorTheTexture)
{
    using UV = std::vector<std::pair<float, float>>;
    struct sCase
    {
        uint8 orientation, mirror;
        UV expected;
    };
    // Expected pairs follow the vertex order (x, z), (x + 1, z), (x, z + 1), (x + 1, z + 1).
    // Mirroring turns u into 1 - u: orientation 1 starts at (0, 1), and mirrored at (1, 1).
    // Orientation 7 is outside 0 to 3 and leaves every pair at zero, even when mirrored.
    const std::vector<sCase> cases = {
        {0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {1, 0, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
        {2, 0, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}}, {3, 0, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
        {1, 1, {{1, 1}, {1, 0}, {0, 1}, {0, 0}}}, {7, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const sCase& test : cases)
    {
        LotSpec entry = LotEntry(4, 4);
        entry.orientation = test.orientation;
        entry.mirror = test.mirror;
        cJXAutoRefCount<cVQMCellTextureModel> model(new cVQMCellTextureModel);
        model->Init(entry);
        model->UpdateTextures(0, entry);
        UV uv;
        for (int i = 0; i < 4; ++i)
        {
            uv.emplace_back(model->Vertices()[i].u, model->Vertices()[i].v);
            // The draped path has its own array of coordinates, which must agree with the vertices
            // used for flat drawing.
            EXPECT_EQ(model->DrapedUVs()[i].x, model->Vertices()[i].u);
        }
        EXPECT_EQ(uv, test.expected) << int(test.orientation) << " mirror " << int(test.mirror);
    }
}

// A levelled lot holds its cells flat at its altitude over uneven ground,
// unless empty textures are forced; the bounds follow.
TEST_F(LotBaseTexture, LevelLotsDrawFlatAndForcedTexturesDrape)
{
    const LotSpec onLot = LotEntry(1, 2);
    cJXAutoRefCount<cVQMCellTextureModel> flat(new cVQMCellTextureModel);
    flat->Init(onLot);
    EXPECT_TRUE(flat->IsFlat());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(flat->Vertices()[i].y, 150.0f);
    // Vertex 3 is the far corner. With cells of 16 m, cell (1, 2) ends at x = 2 * 16 = 32 and z =
    // 3 * 16 = 48.
    EXPECT_EQ(flat->Vertices()[3].x, 32.0f);
    EXPECT_EQ(flat->Vertices()[3].z, 48.0f);
    cQ3DBoundingBox box;
    flat->GetWorldBounds(box);
    // The box is drawn in by 0.1 m at the side, 16 + 0.1, and reaches 2 m above the flat surface,
    // 150 + 2.
    EXPECT_FLOAT_EQ(box.minimum.x, 16.1f);
    EXPECT_FLOAT_EQ(box.maximum.y, 152.0f);

    mDeveloper.mbForce = true;
    // A new model is built because the choice between flat and draped is already made once Init
    // returns.
    cJXAutoRefCount<cVQMCellTextureModel> draped(new cVQMCellTextureModel);
    draped->Init(onLot);
    EXPECT_FALSE(draped->IsFlat());
    // The ground's own altitudes at the four vertices: 100 + 1 + 4 = 105, one more for the step in
    // x, two more for the step in z, and three for both.
    const float expected[4] = {105, 106, 107, 108};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(draped->Vertices()[i].y, expected[i]) << i;

    LotTextureOccupant level = Make({LotEntry(2, 1), LotEntry(1, 1)});
    float min[3], max[3];
    level->GetBoundingBox(min, max);
    // The force flag is still set, yet the occupant's own box stays at the lot's altitude. It is
    // 0.1 m thick, and in x it runs from 16 + 0.1 to 48 - 0.1 over cells 1 and 2.
    EXPECT_FLOAT_EQ(min[1], 150.0f);
    EXPECT_FLOAT_EQ(max[1], 150.1f);
    EXPECT_FLOAT_EQ(min[0], 16.1f);
    EXPECT_FLOAT_EQ(max[0], 47.9f);
    LotTextureOccupant sloped = Make({LotEntry(5, 5), LotEntry(6, 5)});
    sloped->GetBoundingBox(min, max);
    // Off the lot the box spans the ground's vertices: x from 5 to 7 and z from 5 to 6 give 100 +
    // 5 + 10 = 115 up to 100 + 7 + 12 = 119.
    EXPECT_FLOAT_EQ(min[1], 115.0f);
    EXPECT_FLOAT_EQ(max[1], 119.0f);
    // Starts true so that the call has to clear it; the ground has not moved since the occupant
    // was made.
    bool changed = true;
    EXPECT_TRUE(sloped->UpdateVertexAltitudes(true, false, &changed));
    EXPECT_FALSE(changed);
}

TEST_F(LotBaseTexture, TranslucentCellsAreCoveredButNotOpaque)
{
    // Cell (4, 3) is listed twice, opaque first and then nearly transparent, and counts as opaque.
    // Cell (3, 3) has just a half transparent entry.
    LotTextureOccupant occupant = Make({LotEntry(3, 3, 0x10, 128), LotEntry(4, 3), LotEntry(4, 3, 0x10, 10)});
    bool opaque = true;
    EXPECT_TRUE(occupant->IsCellCovered(3, 3, &opaque));
    EXPECT_FALSE(opaque);
    EXPECT_TRUE(occupant->IsCellCovered(4, 3, &opaque));
    EXPECT_TRUE(opaque);
    EXPECT_FALSE(occupant->IsCellCovered(5, 3, &opaque));
    std::vector<VQMPoint<int>> cells;
    // Filled beforehand with one value too many, to show that the call replaces the list and does
    // not append to it. Coverage has one item per entry, so the cell listed twice appears twice.
    std::vector<bool> opaques = {true, true, true, true};
    EXPECT_EQ(occupant->GetCellCoverage(cells, &opaques), 3u);
    EXPECT_EQ(opaques, (std::vector<bool>{false, true, false}));
}

TEST_F(LotBaseTexture, RecordsRoundTripAndRefuseDamage)
{
    // Most fields get values of their own, so that two fields swapped in the record would show.
    LotSpec tinted = LotEntry(2, 6, 0xA990C100, 77);
    tinted.orientation = 3;
    tinted.mirror = 1;
    tinted.red = 9;
    tinted.combineMode = 3;
    tinted.frame = 2;
    LotTextureOccupant saved = Make({tinted, LotEntry(5, 5)});
    saved->SetUsage(2);
    cJXMemOStream out;
    ASSERT_TRUE(saved->Write(out));
    const std::vector<uint8> bytes = out.GetBytes();

    LotTextureOccupant loaded(new cVQMLotBaseTextureOccupant);
    cJXMemIStream in(bytes.data(), uint32(bytes.size()));
    ASSERT_TRUE(loaded->Read(in));
    EXPECT_EQ(loaded->GetUsage(), 2);
    ASSERT_EQ(loaded->GetSpecifications().size(), 2u);
    const LotSpec& back = loaded->GetSpecifications()[0];
    // The texture is compared as a yes or no because its value does not fit a signed int.
    EXPECT_EQ(std::vector<int>({int(back.texture == tinted.texture), back.x, back.z, back.orientation,
                                back.mirror, back.red, back.alpha, back.combineMode, back.frame}),
              std::vector<int>({1, 2, 6, 3, 1, 9, 77, 3, 2}));
    float min[3], max[3], savedMin[3], savedMax[3];
    loaded->GetBoundingBox(min, max);
    saved->GetBoundingBox(savedMin, savedMax);
    EXPECT_EQ(std::vector<float>(min, min + 3), std::vector<float>(savedMin, savedMin + 3));

    std::vector<uint8> otherVersion = bytes;
    // Changing one bit of the first byte is enough for the record to be taken as another version
    // and refused.
    otherVersion[0] ^= 1;
    cJXMemIStream versioned(otherVersion.data(), uint32(otherVersion.size()));
    EXPECT_FALSE(LotTextureOccupant(new cVQMLotBaseTextureOccupant)->Read(versioned));
    cJXMemIStream shortened(bytes.data(), uint32(bytes.size() - 1));
    EXPECT_FALSE(LotTextureOccupant(new cVQMLotBaseTextureOccupant)->Read(shortened))
        << "the count runs past the end";
}
// Opaque cells draw in the first pass, blended ones in a later one; level
// cells as their own strip, the others through the terrain drawer.
TEST_F(LotBaseTexture, CellsDrawFlatOrThroughTheTerrainInTheirPass)
{
    cDrawRecordingDriver driver;
    cVQMRenderProperties properties;
    // A reference held for the stack object itself, so that balanced counting by the context does
    // not bring it down to zero.
    properties.AddRef();
    cLotTextureTerrainView terrainView;
    // Declared after the driver, properties and terrain view, so it is destroyed before the
    // objects it was given.
    VQMDrawContext context;
    context.SetDriver(&driver);
    context.SetRenderProperties(&properties);
    context.SetTerrain(&mTerrain, &terrainView);
    context.Init();
    mBindings.KnowImagesByKey(kLotTextureGroup, 0x5000, 3);
    auto make = [](const LotSpec& entry)
    {
        cJXAutoRefCount<cVQMCellTextureModel> model(new cVQMCellTextureModel);
        model->Init(entry);
        return model;
    };

    LotSpec levelled = LotEntry(1, 1, 0x5000);
    levelled.frame = 2;
    auto flat = make(levelled);
    EXPECT_EQ(flat->Draw(&context, false), cIQ3DModelInstance::kDrawDone);
    EXPECT_EQ(driver.Count("DrawArrays " + std::to_string(kGDPrimTriangleStrip) + " 0 4"), 1u);
    // The fake names a bound image by its key plus an offset for the frame, here 2000 for frame 2.
    EXPECT_EQ(driver.Count("SetTexture 0 " + std::to_string(0x5000 + 2000)), 1u) << "frame 2";

    // Cell (5, 6) is off the lot and therefore draped. Its alpha of 51 reaches the terrain drawer
    // as 51 / 255 = 0.2.
    auto draped = make(LotEntry(5, 6, 0x5000, 51));
    EXPECT_EQ(draped->Draw(&context, false), cIQ3DModelInstance::kDrawAgain) << "translucent in pass 0";
    context.mPassNumber = 1;
    context.mViewUpdateReason = 8;
    EXPECT_EQ(draped->Draw(&context, false), cIQ3DModelInstance::kDrawDone);
    // One draw after two calls shows that pass 0 put the cell off without drawing it.
    ASSERT_EQ(terrainView.mDraws.size(), 1u);
    EXPECT_EQ(terrainView.mDraws[0].x, 5u);
    EXPECT_EQ(terrainView.mDraws[0].z, 6u);
    EXPECT_FLOAT_EQ(terrainView.mDraws[0].alpha, 0.2f);
    EXPECT_TRUE(terrainView.mDraws[0].anywhere);

    auto unbound = make(LotEntry(2, 2, 0x6000));
    EXPECT_EQ(unbound->Draw(&context, false), 0);
    uint32 sortValue = 0;
    // The value returned is the texture's key, whether or not an image is bound; the flat cell's
    // frame 2 does not alter it either.
    EXPECT_EQ(unbound->GetSortValue(sortValue), 0x6000u);
    EXPECT_EQ(flat->GetSortValue(sortValue), 0x5000u);
    EXPECT_FALSE(flat->Pick(nullptr));
}
} // namespace
