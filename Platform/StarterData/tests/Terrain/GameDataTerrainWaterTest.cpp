/*
 * Puts a copy of the generated data folder in the test's temporary folder, opens its water package
 * and lets the terrain view's static set-up read its images from there. The test then checks the
 * gradient and the glare mask against the constants they are expected to match. The statics are
 * shared by the whole process, so they are shut down before the read and again at the end.
 */
#include "Platform/StarterData/Terrain/GameDataTerrainWater.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/OnceWrittenDataFolder.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/tests/Terrain/TerrainImageServices.h"

#include <gtest/gtest.h>

namespace
{
using GameDataTerrainWater = TempFolder;

TEST_F(GameDataTerrainWater, TheTerrainViewReadsItsWaterImagesFromTheDataFolder)
{
    std::string failure;
    ASSERT_TRUE(cOnceWrittenDataFolder::CopyInto(Folder(), failure)) << failure;
    const std::filesystem::path path =
        std::filesystem::path(Folder()) / GameDataFolder::kFolderName / GameDataFolder::kTerrainWaterPackage;
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    {
        cTerrainImageServices services(package);
        ASSERT_TRUE(services.IsStarted());
        // A city that an earlier test of this process founded leaves the view's
        // statics read from its own resources: read them again from this folder.
        cTRNTerrainView3D::StaticShutdown(nullptr);
        ASSERT_TRUE(cTRNTerrainView3D::StaticInit());
        // The top byte is masked off below, so only the three colour bytes count.
        const TRNWaterStatics& water = cTRNTerrainView3D::Water();
        ASSERT_NE(water.mpWaterColorDepthGradient, nullptr);
        EXPECT_EQ(water.mpWaterColorDepthGradient->GetPixel(0, 0) & 0xFFFFFF, TerrainWaterImages::kWaterRGB);
        // This is a row index, hence one less than the height.
        EXPECT_EQ(water.mWaterBoxGradientLastRow, TerrainWaterImages::kGradientHeight - 1);
        cIHBBuffer* mask = cTRNTerrainView3D::GetBuffer(TerrainWaterImages::kGlareMaskInstance,
                                                        cTRNTerrainView3D::kWaterImageColorType);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->Width(), TerrainWaterImages::kMaskSide);
        mask->Release();
        // Still inside the block, so the view lets go of its images before the services end, and
        // the package closes last.
        cTRNTerrainView3D::StaticShutdown(nullptr);
    }
    package->Close();
}
} // namespace
