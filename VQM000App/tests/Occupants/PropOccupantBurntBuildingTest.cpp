/*
 * Checks the burnt building prop from its bounds to its draw calls: the ground quad it lays over a
 * footprint, its entry into the renderer, the texture it binds and the record it writes. The
 * fixture points the global renderer and texture services at fakes, and a helper gives tests a
 * prop sized from a building's box. A quad exists once bounds were taken from an occupant, or
 * after Init on a prop read from a record. Tests that call Init end with Shutdown, which takes the
 * prop back out of the renderer.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQM000App/tests/Renderer/RecordingDrawContext.h"
#include "VQMLib/Occupants/cVQMPropOccupantBurntBuilding.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Burnt = cJXAutoRefCount<cVQMPropOccupantBurntBuilding>;

// Keeps the set of inserted models.
class cModelSetRenderer : public cNullVQM3DRender
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The renderer is a member of the fixture, so references are not counted and no release can
    // delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool IsModelInserted(cIQ3DModelInstance* model) override
    {
        return std::find(mModels.begin(), mModels.end(), model) != mModels.end();
    }
    bool InsertModel(cIQ3DModelInstance* model) override
    {
        // Keeps duplicates, so a model inserted twice shows up as two entries; RemoveModel takes
        // out all of them at once.
        mModels.push_back(model);
        return true;
    }
    bool RemoveModel(cIQ3DModelInstance* model) override
    {
        mModels.erase(std::remove(mModels.begin(), mModels.end(), model), mModels.end());
        return true;
    }

    std::vector<cIQ3DModelInstance*> mModels;
};

class PropOccupantBurntBuilding : public ::testing::Test
{
protected:
    PropOccupantBurntBuilding()
    {
        WL::spRenderer = &mRenderer;
        WL::spTextureBindingFactory = &mBindings;
        // The fake answers for textures it was told about, so this one has to be known before a
        // test calls Init.
        mBindings.KnowByKey(cVQMPropOccupantBurntBuilding::kTextureKey.group,
                            cVQMPropOccupantBurntBuilding::kTextureKey.instance);
    }
    ~PropOccupantBurntBuilding() override
    {
        WL::spRenderer = nullptr;
        WL::spTextureBindingFactory = nullptr;
    }

    // A burnt building sized from a building box of (0, 0, 0)-(32, 20, 48).
    static Burnt MakeOverBuilding()
    {
        Burnt burnt(new cVQMPropOccupantBurntBuilding);
        cJXAutoRefCount<cVQMPropOccupant> building(new cVQMPropOccupant);
        const float min[3] = {0, 0, 0}, max[3] = {32, 20, 48};
        building->SetBoundingBox(min, max);
        // The building is let go when this returns, so tests see what the burnt prop took over
        // from it and not the building itself.
        burnt->SetBoundsFromOccupant(building);
        return burnt;
    }

    // Flattens the four corners into twelve numbers, x, y and z in turn, so one comparison covers
    // the quad. The quad must exist, as the pointer is not checked here.
    static std::vector<float> Corners(const cVQMPropOccupantBurntBuilding& burnt)
    {
        std::vector<float> corners;
        for (int i = 0; i < 4; ++i)
            corners.insert(corners.end(), {burnt.GetQuad()[i].x, burnt.GetQuad()[i].y, burnt.GetQuad()[i].z});
        return corners;
    }

    cModelSetRenderer mRenderer;
    cFakeTextureBindingFactory mBindings;
};

TEST_F(PropOccupantBurntBuilding, LaysItsQuadJustAboveTheBuildingsFootprint)
{
    Burnt burnt = MakeOverBuilding();
    ASSERT_NE(burnt->GetQuad(), nullptr);
    // The corners run round the footprint from (0, 0) over (32, 0) and (32, 48) to (0, 48), all at
    // a height of 0.1.
    EXPECT_EQ(Corners(*burnt), (std::vector<float>{0, 0.1f, 0, 32, 0.1f, 0, 32, 0.1f, 48, 0, 0.1f, 48}));
    EXPECT_EQ(burnt->GetTextureOrigin().x, 0.0f);
    EXPECT_EQ(burnt->GetSavedBox().maximum.z, 48.0f);
    cQ3DBoundingBox bounds;
    burnt->GetWorldBounds(bounds);
    // The bounds keep the building's full height of 20, although what is drawn lies flat at 0.1.
    EXPECT_EQ(bounds.maximum.y, 20.0f);
    EXPECT_EQ(burnt->GetOwner(), static_cast<cIVQMOccupant*>(burnt.operator->()));
    uint32 sort = 1;
    EXPECT_EQ(burnt->GetSortValue(sort), 0u) << "no textures before Init";
}

TEST_F(PropOccupantBurntBuilding, EntersTheRendererWhileShownAndLeavesItAtShutdown)
{
    Burnt burnt(new cVQMPropOccupantBurntBuilding);
    burnt->Init();
    cIQ3DModelInstance* instance = burnt.operator->();
    burnt->SetFlag(cIVQMOccupant::kFlagShown);
    EXPECT_TRUE(mRenderer.IsModelInserted(instance)) << "shown before it has a quad";
    burnt->ClearFlag(cIVQMOccupant::kFlagShown);
    EXPECT_TRUE(mRenderer.mModels.empty());
    // Shown once more so that Shutdown finds the model inserted and has to remove it itself.
    burnt->SetFlag(cIVQMOccupant::kFlagShown);
    burnt->Shutdown();
    EXPECT_TRUE(mRenderer.mModels.empty()) << "nothing left for the renderer to draw";
}

TEST_F(PropOccupantBurntBuilding, DrawsOneTexturedQuadAtTheZoomsTexture)
{
    tRecordingDrawContext recording;
    cDrawRecordingDriver& driver = recording.driver;
    VQMDrawContext& context = recording.context;
    context.mZoom = 2;

    Burnt unbuilt(new cVQMPropOccupantBurntBuilding);
    unbuilt->Init();
    // Drops what Init logged. The log is not cleared again in this test, so the counts further
    // down cover all draws from here on.
    driver.mLog.clear();
    EXPECT_EQ(unbuilt->Draw(&context, false), cIQ3DModelInstance::kDrawDone);
    EXPECT_EQ(driver.Count("DrawArrays"), 0u) << "no quad yet";

    Burnt burnt = MakeOverBuilding();
    burnt->Init();
    const uint32 texture = cVQMPropOccupantBurntBuilding::kTextureKey.instance;
    uint32 sort = 0;
    EXPECT_EQ(burnt->GetSortValue(sort), texture);
    // The second argument asks for the highlight pass, which reports itself done without drawing.
    EXPECT_EQ(burnt->Draw(&context, true), cIQ3DModelInstance::kDrawDone);
    EXPECT_EQ(driver.Count("DrawArrays"), 0u) << "no highlight pass";
    burnt->Draw(&context, false);
    // One call draws the quad from vertex 0 with 4 vertices.
    EXPECT_EQ(driver.Lines("DrawArrays"),
              (std::vector<std::string>{"DrawArrays " + std::to_string(kGDPrimQuads) + " 0 4"}));
    // A count of one also shows that neither the prop without a quad nor the highlight pass bound
    // the texture.
    EXPECT_EQ(driver.Count("SetTexture 0 " + std::to_string(texture)), 1u);
    EXPECT_EQ(driver.Count("TexStageMatrixClear"), 1u) << "the texture transform is undone";
    unbuilt->Shutdown();
    burnt->Shutdown();
}

TEST_F(PropOccupantBurntBuilding, RecordsKeepTheBoxAndALoadedOneRebuildsItsQuad)
{
    Burnt burnt = MakeOverBuilding();
    cJXMemOStream out;
    ASSERT_TRUE(burnt->Write(out));
    const std::vector<uint8> bytes = out.GetBytes();
    // The record starts with its version, and the loop at the end of this test changes that byte.
    EXPECT_EQ(bytes[0], 3);

    Burnt loaded(new cVQMPropOccupantBurntBuilding);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Read(in));
    EXPECT_EQ(loaded->GetSavedBox().maximum.x, 32.0f);
    // Reading restores the saved box alone; the quad is rebuilt from it by Init.
    EXPECT_EQ(loaded->GetQuad(), nullptr);
    loaded->Init();
    ASSERT_NE(loaded->GetQuad(), nullptr);
    EXPECT_EQ(Corners(*loaded), Corners(*burnt));
    loaded->Shutdown();

    // The versions on either side of 3. The rest of the bytes stay valid, so the version is what
    // makes Read refuse them.
    for (uint8 version : {2, 4})
    {
        std::vector<uint8> other = bytes;
        other[0] = version;
        cJXMemIStream otherIn(other.data(), other.size());
        EXPECT_FALSE(Burnt(new cVQMPropOccupantBurntBuilding)->Read(otherIn)) << int(version);
    }
}
} // namespace
