// Arbitrary bytes as a new city's height-map file, read by the terrain of a
// 64 x 64 and of a 256 x 256 cell city through the image factory. A map that
// loads puts every vertex between 0 and 255 grey levels high; one that does
// not leaves the ground as it was.
//
// With QM_HEIGHTMAP_SEEDS naming a folder, the first run writes small grey
// bitmap and PNG height maps there to seed the corpus.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/tests/AlphaMapFile.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_heightmap
{
namespace
{
uint8 SeedGrey(uint32 x, uint32 y)
{
    return uint8(x * 7 + y * 3);
}

void WriteSeeds(const char* folder)
{
    const std::string base(folder);
    std::vector<std::vector<uint8>> rows(9, std::vector<uint8>(13));
    for (uint32 y = 0; y < 9; ++y)
        for (uint32 x = 0; x < 13; ++x)
            rows[y][x] = SeedGrey(x, y);
    WriteAlphaMapFile(base + "/grey8.bmp", AlphaMapFileBytes(rows));

    cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
    image->Init(13, 9, {cHBBufferColorType::kColorType8888, 32});
    for (uint32 y = 0; y < 9; ++y)
        for (uint32 x = 0; x < 13; ++x)
            image->SetPixel(x, y, 0xFF000000u | SeedGrey(x, y) * 0x010101u);
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    for (const char* name : {"/grey.png", "/grey32.bmp"})
        factory->SaveToFile(cJXString((base + name).c_str()), image, 100);
}

// A terrain of its own city, on flat new ground.
struct cHeightMapTerrain
{
    explicit cHeightMapTerrain(int32 cells) : mCity(cells, cells) { FuzzRequire(mTerrain->Init()); }

    void Load(const std::string& path)
    {
        const float before = mTerrain->GetAltitudeCheckSum(Whole());
        if (!mTerrain->CreateFromGrayScaleImage(cJXString(path.c_str())))
        {
            FuzzRequire(mTerrain->GetAltitudeCheckSum(Whole()) == before);
            return;
        }
        const float highest = 255.0f * cTRNTerrainConfig::Get().Tuning().kImageImportScaleFactor;
        const int vertices = (int(mTerrain->CellCountX()) + 1) * (int(mTerrain->CellCountZ()) + 1);
        for (int index = 0; index < vertices; ++index)
        {
            const float altitude = mTerrain->GetAltitude(index);
            FuzzRequire(altitude >= 0.0f && altitude <= highest);
        }
    }
    VQMRect<int> Whole() { return {0, 0, int(mTerrain->CellCountX()), int(mTerrain->CellCountZ())}; }

    cSizedCity mCity;
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
};

struct cHarness
{
    cHarness()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        // Each terrain takes the city open at its Init.
        mSmall = std::make_unique<cHeightMapTerrain>(64);
        mLarge = std::make_unique<cHeightMapTerrain>(256);
    }

    cHBFramework mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    std::unique_ptr<cHeightMapTerrain> mSmall;
    std::unique_ptr<cHeightMapTerrain> mLarge;
    cFuzzTempFile mFile;
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cHarness harness;
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_HEIGHTMAP_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)seeded;
    const std::string& path = harness.mFile.Write(data, size);
    harness.mSmall->Load(path);
    harness.mLarge->Load(path);
    return 0;
}
} // namespace fuzz_heightmap

QM_FUZZ_ENTRY(heightmap)
