/*
 * Answers terrain queries for a flat map by arithmetic alone, with no stored heights. Vertices are
 * numbered row by row, and altitude and water depth queries over a rectangle share one fill
 * routine.
 */
#include "VQM000App/Region/cVQMRegionalTerrainMap.h"

#include <cmath>

cVQMRegionalTerrainMap::cVQMRegionalTerrainMap(uint32 cellsX, uint32 cellsZ)
    : mCellsX(cellsX), mCellsZ(cellsZ), mVertsPerRow(cellsX + 1)
{
}

bool cVQMRegionalTerrainMap::QueryInterface(uint32 iid, void** out)
{
    // An unknown id leaves out untouched; a known one adds a reference that the caller must
    // release.
    if (iid != 1 && iid != kIID)
        return false;
    *out = static_cast<cITRNTerrainMap*>(this);
    AddRef();
    return true;
}

uint32 cVQMRegionalTerrainMap::AddRef()
{
    // The qualified name matters: a plain AddRef() here would call itself without end.
    return cJXRefCount::AddRef();
}

uint32 cVQMRegionalTerrainMap::Release()
{
    return cJXRefCount::Release();
}

bool cVQMRegionalTerrainMap::Init()
{
    mbInitialized = true;
    return true;
}

bool cVQMRegionalTerrainMap::Shutdown()
{
    mbInitialized = false;
    return true;
}

int cVQMRegionalTerrainMap::GetVertIndex(int x, int z) const
{
    // With 64 cells a row has 65 vertices, so x = 3, z = 2 gives 3 + 2 * 65 = 133. GetVertex
    // undoes this.
    return x + z * int(mVertsPerRow);
}

void cVQMRegionalTerrainMap::GetVertex(int index, int& x, int& z) const
{
    x = index % int(mVertsPerRow);
    z = index / int(mVertsPerRow);
}

bool cVQMRegionalTerrainMap::LocationIsInBounds(float x, float z) const
{
    // The far edges are outside: with 64 cells of 64.0f, x = 4096 is rejected.
    return x >= 0.0f && z >= 0.0f && x / mCellWidth < float(mCellsX) && z / mCellWidth < float(mCellsZ);
}

void cVQMRegionalTerrainMap::FillRect(const VQMRect<int>& r, float* out, long rowStep, long columnStep,
                                      float value)
{
    for (int z = r.z1; z <= r.z2; ++z)
        for (int x = r.x1; x <= r.x2; ++x)
            out[long(z - r.z1) * rowStep + long(x - r.x1) * columnStep] = value;
}

void cVQMRegionalTerrainMap::GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep)
{
    FillRect(r, out, rowStep, columnStep, mAltitude);
}

void cVQMRegionalTerrainMap::GetWaterDepths(const VQMRect<int>& r, float* out, long rowStep, long columnStep)
{
    FillRect(r, out, rowStep, columnStep, 0.0f);
}

void cVQMRegionalTerrainMap::GetCellCornerAltitudes(uint32, uint32, float* out) const
{
    for (int corner = 0; corner < 4; ++corner)
        out[corner] = mAltitude;
}

int cVQMRegionalTerrainMap::GetTerrainGridIndex(float x, float z)
{
    return int(std::floor(x / mCellWidth)) + int(std::floor(z / mCellWidth)) * int(mVertsPerRow);
}
