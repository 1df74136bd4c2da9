/*
 * Sets up and takes down the terrain's grid, and holds the bounds checks and water depth access
 * that the rest of the class builds on. Init takes the grid size from the city, then either
 * creates new ground or keeps what was loaded and adds its lakes. Shutdown reverses this and
 * empties the grid, after which the grid checks refuse everything. Water depths are not stored
 * here but pass through to the surface water.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"

#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// The fields add up to 4 for the altitude, 12 for the normal, 6 for the two colours and 14 for the
// seven 16-bit values.
static_assert(sizeof(cTRNTerrain::tTerrainVertex) == 36, "the lighting manager strides over 36-byte records");

cTRNTerrain::cTRNTerrain() : mSeaLevel(TRNCurrentHeightTuning().mSeaLevel) {}

cTRNTerrain::~cTRNTerrain()
{
    if (mbInitialized)
        Shutdown();
}

bool cTRNTerrain::QueryInterface(uint32 iid, void** out)
{
    // Asked by its class ID, it answers what callers may cast to cTRNTerrain.
    if (iid == cIHBUnknown::kIID || iid == cITRNTerrainMap::kIID || iid == cITRNTerrain::kIID ||
        iid == kCLSID)
        *out = static_cast<cITRNTerrain*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cTRNTerrain::AddRef()
{
    return ++mRefCount;
}

uint32 cTRNTerrain::Release()
{
    // The count starts at 0, so the object is deleted on the last release and also when released
    // without ever being referenced.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cTRNTerrain::Init()
{
    StaticInit();
    if (mbInitialized)
        Shutdown();
    if (!mpCity)
        mpCity = WL::spCity;
    if (!mpSurfaceWater)
        mpSurfaceWater = WL::spSurfaceWater;
    // Null when the surface water does not offer its records; depths then read as 0 and writes do
    // nothing.
    mpWater = dynamic_cast<cITRNSurfaceWaterRecords*>(static_cast<cITRNSurfaceWater*>(mpSurfaceWater));
    // The grid's size comes from the city, so without one there is nothing
    // to build.
    if (!mpCity || mpCity->CellCountX() <= 0 || mpCity->CellCountZ() <= 0)
        return false;
    mbInitialized = true;

    SetGeometry(uint32(mpCity->CellCountX()), uint32(mpCity->CellCountZ()));
    const TRNHeightTuning& tuning = TRNCurrentHeightTuning();
    mCitySizeType = mpCity->GetCitySizeType();
    mMaxNormalTerrainHeight = tuning.MaxNormalTerrainHeight(mCitySizeType);
    mSeaLevel = tuning.mSeaLevel;
    // Vertices already loaded at the right size are kept; anything else is replaced by a blank
    // grid.
    if (mVertices.size() != mVertexCount)
    {
        mVertices.assign(mVertexCount, tTerrainVertex{});
        mMinHeight = mMaxHeight = 0.0f;
    }

    Subscribe(true);
    RegisterCommands(true);
    JoinClocks(true);
    if (!mbTerrainPresent)
    {
        if (mpSurfaceWater)
            mpSurfaceWater->Init();
        Create();
    }
    else
        ApplyPendingLakes();
    return true;
}

bool cTRNTerrain::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first, so that a repeated call returns at once.
    mbInitialized = false;
    JoinClocks(false);
    Subscribe(false);
    RegisterCommands(false);
    ReleaseReferences();
    mVertices.clear();
    mVertices.shrink_to_fit();
    mbTerrainPresent = false;
    mbPostCityInitDone = false;
    mStartupTicks = 0;
    mPendingLakes.clear();
    return true;
}

void cTRNTerrain::SetGeometry(uint32 cellsX, uint32 cellsZ)
{
    mCellsX = cellsX;
    mCellsZ = cellsZ;
    mVertsX = cellsX + 1;
    mVertsZ = cellsZ + 1;
    // For 64 x 64 cells this gives 65 * 65 = 4225 vertices and an extent of 1024 m each way.
    mVertexCount = mVertsX * mVertsZ;
    mExtentX = float(cellsX) * kCellWidth;
    mExtentZ = float(cellsZ) * kCellWidth;
}

void cTRNTerrain::ApplyPendingLakes()
{
    // The surface water's first Init resets it to the sea level; lakes go
    // on top of that.
    if (!mPendingLakes.empty() && mpSurfaceWater && mpWater && mpSurfaceWater->Init())
        for (const auto& [index, depth] : mPendingLakes)
            mpWater->SetDepth(int(index), depth);
    // Dropped even when they could not be applied, so they are never given to a later grid.
    mPendingLakes.clear();
}

bool cTRNTerrain::IsVertexOnGrid(int x, int z) const
{
    return x >= 0 && z >= 0 && uint32(x) < mVertsX && uint32(z) < mVertsZ && !mVertices.empty();
}

bool cTRNTerrain::IsIndexOnGrid(int index) const
{
    return index >= 0 && size_t(index) < mVertices.size();
}

bool cTRNTerrain::IsCellOnGrid(uint32 x, uint32 z) const
{
    return x < mCellsX && z < mCellsZ && !mVertices.empty();
}

bool cTRNTerrain::ClipToGrid(const VQMRect<int>& r, VQMRect<int>& clipped) const
{
    if (mVertices.empty())
        return false;
    // The bounds are vertices and inclusive. With 64 cells, columns -5 to 70 become 0 to 64, while
    // 70 to 80 become 70 to 64, which is reversed and so reported as empty.
    clipped = {std::max(r.x1, 0), std::max(r.z1, 0), std::min(r.x2, int(mCellsX)),
               std::min(r.z2, int(mCellsZ))};
    return clipped.x1 <= clipped.x2 && clipped.z1 <= clipped.z2;
}

VQMRect<int> cTRNTerrain::WholeVertexRect() const
{
    return {0, 0, int(mCellsX), int(mCellsZ)};
}

float cTRNTerrain::Depth(int index) const
{
    return mpWater ? mpWater->GetDepth(index) : 0.0f;
}

void cTRNTerrain::SetDepth(int index, float depth)
{
    if (mpWater)
        mpWater->SetDepth(index, depth);
}

void cTRNTerrain::PostMessage(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    VQMPostMessage2(type, data1, data2, data3, data4, nullptr);
}
