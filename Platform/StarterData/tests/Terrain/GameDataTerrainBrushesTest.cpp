// The established city's god panel and the land brushes it starts, read by
// the terrain's own brush reader from the generated folder.
#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"
#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"
#include "Platform/StarterData/Terrain/GameDataTerrain.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/cTRNBrushFootprint.h"
#include "VQM000App/Terrain/tBrushContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// The two layouts are the god panels of a founded city and of one not yet founded; the first test
// compares their buttons.
constexpr uint32 kEstablishedGodPanel = 0xAA53E3EA;
constexpr uint32 kUnfoundedGodPanel = 0x69E3D347;

// Collects from the generator's own column table, not from a written package. A layout may have
// several columns, so all of them are gathered, and the set makes their order irrelevant.
std::set<uint32> ButtonsOf(uint32 layout)
{
    std::set<uint32> ids;
    for (const GameDataFolder::sButtonColumn& column : GameDataFolder::ButtonColumns())
        if (column.layout == layout)
            for (const GameDataFolder::sPanelButton& button : column.buttons)
                ids.insert(button.id);
    return ids;
}
} // namespace

// The whole-map tools (the terrain menu's opener and the edge matching)
// would tear a founded city down: only the city not yet founded has them,
// and the founded one reshapes its land with the paid brushes, beside its
// disasters.
TEST(GameDataTerrainBrushes, TheFoundedCitysGodPanelHoldsThePaidBrushesAndNoWholeMapTool)
{
    const std::set<uint32> established = ButtonsOf(kEstablishedGodPanel);
    // The sets must be equal, so an extra button on the founded city's panel fails as surely as a
    // missing one.
    EXPECT_EQ(established,
              (std::set<uint32>{GameDataFolder::kRaiseLandButton, GameDataFolder::kLowerLandButton,
                                GameDataFolder::kLevelLandButton, GameDataFolder::kDisastersMenuButton}));
    const std::set<uint32> unfounded = ButtonsOf(kUnfoundedGodPanel);
    // Also keeps the loop below from passing on an empty set.
    EXPECT_TRUE(unfounded.count(54)) << "the unfounded city lost its terrain menu";
    // The two panels share no button at all, which is stricter than keeping out the whole-map
    // tools alone.
    for (uint32 id : unfounded)
        EXPECT_FALSE(established.count(id)) << std::hex << id;
}

TEST(GameDataTerrainBrushes, TheBrushesReadWithTheirPricesAndRoundFootprints)
{
    cWrittenDataPackage data("-brushes", GameDataFolder::kTerrainBrushPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    // Two kinds of resource are read from this package: exemplars for the brushes and textures for
    // their footprints. Both factories have to be registered before the reads below.
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        GameDataFolder::cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
        cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        cQ3DFSHTextureFactory::kClassID, GameDataFolder::kTerrainImageType,
        cJXAutoRefCount<cQ3DFSHTextureFactory>(new cQ3DFSHTextureFactory)));
    // Fills a table that belongs to the class and not to this test, which is why the test releases
    // it at the end.
    cTRNBrushDescriptions::ReadBrushDescriptions(data.Manager());
    for (uint32 id :
         {GameDataFolder::kRaiseLandBrush, GameDataFolder::kLowerLandBrush, GameDataFolder::kLevelLandBrush})
    {
        const tBrushDescription* brush = cTRNBrushDescriptions::Find(id);
        ASSERT_NE(brush, nullptr) << std::hex << id;
        // Runs over the length of mCost, so kLandBrushCosts must have at least as many entries;
        // entries beyond that would not be compared.
        EXPECT_TRUE(std::equal(std::begin(brush->mCost), std::end(brush->mCost),
                               std::begin(GameDataFolder::kLandBrushCosts)))
            << std::hex << id;
        // Stops the test on any other count, since front() below needs a component to be there.
        ASSERT_EQ(brush->mComponents.size(), 1u) << std::hex << id;
        const tBrushComponent& component = brush->mComponents.front();
        EXPECT_EQ(component.mSize[0], GameDataFolder::kLandBrushSizes[0]);

        // The footprint reads as one grey byte a texel: the middle acts, the
        // corner is neutral.
        cJXAutoRefCount<cIQ3DResTexture> texture;
        // The type and group come from the generator, but the instance comes from the brush just
        // read, so this also proves that the brush points at a texture in the package.
        ASSERT_TRUE(
            data.Manager()->GetResource({GameDataFolder::kTerrainImageType,
                                         GameDataFolder::kTerrainImageGroup, component.mFootprintTextureID},
                                        cIQ3DResTexture::kIID, texture.AsPPVoidParam(), 0, nullptr))
            << std::hex << id;
        cTRNBrushFootprint footprint;
        // The footprint is told which grey value means no effect, the same value the two lookups
        // below are compared with.
        ASSERT_TRUE(footprint.Set(texture->GetBufInfo(), component.mNeutralTexel)) << std::hex << id;
        // Centred on 0, 0, with 32 as two cells of 16 m. The lookup at 0, 0 then meets the acting
        // middle and the one at -1, -1 the neutral corner of a round shape.
        footprint.Place(0, 0, 2.0f * 16.0f, 0.0f);
        tBrushContext context;
        ASSERT_TRUE(footprint.GetTextureValue(0, 0, context));
        EXPECT_NE(context.mTexel, component.mNeutralTexel) << std::hex << id;
        ASSERT_TRUE(footprint.GetTextureValue(-1, -1, context));
        EXPECT_EQ(context.mTexel, component.mNeutralTexel) << std::hex << id;
    }
    // Empties the shared table again, so no later test finds these brushes in it.
    cTRNBrushDescriptions::ReleaseBrushDescriptions();
}
