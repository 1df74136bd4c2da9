/*
 * Copies the two vertex rows of a run of terrain cells into a buffer lent by the driver and draws
 * it with indices rewritten to point at the copies. GetVertexBufferExtension fills the shared
 * static state from the terrain, the caller supplies vertices and indices, and a run then goes
 * through load, remap and flush. The counters must be back at zero before the next run, because
 * its copies are written from the start of the buffer.
 */
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGDriverVertexBufferExtension.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cstring>

cTRNVertBufExtn cTRNVertBufExtn::sInstance;

cTRNVertBufExtn* cTRNVertBufExtn::GetVertexBufferExtension(cIHBGDriver* driver)
{
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    cITRNTerrain* terrain = WL::spTerrain;
    if ((properties && !properties->BoolValue(cIVQMRenderProperties::kUseVertexBuffers)) || !driver ||
        !terrain)
        return nullptr;
    // A driver reference left from an earlier pass is given up first, since spExtn is about to be
    // overwritten.
    ReleaseVertexBufferExtension();
    if (!driver->QueryInterface(cIHBGDriverVertexBufferExtension::kIID, reinterpret_cast<void**>(&spExtn)) ||
        !spExtn)
    {
        spExtn = nullptr;
        return nullptr;
    }
    sName = spExtn->GetVertexBufferName(kGDVertexFormatV3F_C4UB_2T2F);
    sCellsX = terrain->CellCountX();
    sCellsZ = terrain->CellCountZ();
    sVertsX = sCellsX + 1;
    sIndicesPerRow = 6 * sCellsX;
    sCapacity = spExtn->MaxVertices(sName);
    // The widest run, a full row of sCellsX cells, takes 2 * sCellsX + 2 vertices, which is 2 *
    // sVertsX, so a buffer that passes here holds any run on the grid.
    if (spExtn->VertexBufferType(sName) != kGDVertexFormatV3F_C4UB_2T2F || sCapacity < 2 * sVertsX)
    {
        ReleaseVertexBufferExtension();
        return nullptr;
    }
    const size_t wanted = size_t(std::min(sCellsZ, sCapacity / sVertsX)) * sIndicesPerRow;
    if (sVertBufTriIndices.size() < wanted)
        sVertBufTriIndices.resize(wanted);
    spBuf = nullptr;
    sNumVerts = sNumIndices = 0;
    return &sInstance;
}

void cTRNVertBufExtn::ReleaseVertexBufferExtension()
{
    if (spExtn)
        spExtn->Release();
    spExtn = nullptr;
    spBuf = nullptr;
    sNumVerts = sNumIndices = 0;
}

void cTRNVertBufExtn::SetIndexBuffer(const uint16* indices, bool wholeCity)
{
    spIndexBuffer = indices;
    sbIndexBufferIsForWholeCity = wholeCity;
}

bool cTRNVertBufExtn::IsRunOnGrid(int row, int first, int last)
{
    // Both vertex rows of the run lie in the city.
    return row >= 0 && uint32(row) < sCellsZ && first >= 0 && first < last && uint32(last) <= sCellsX;
}

void cTRNVertBufExtn::DrawPrimsIndexedUsingVertBuf(int row, int first, int last)
{
    if (!spExtn || !spVertexData || !spIndexBuffer || !IsRunOnGrid(row, first, last))
        return;
    const uint32 cells = uint32(last - first);
    // Cells 3 and 4 arrive as first 3 and last 5: two cells, three vertices in each row, six in
    // all.
    spBuf = static_cast<uint8*>(spExtn->GetVertices(sName, 2 * cells + 2));
    if (!spBuf)
        return;
    const uint32 upper = sNumVerts;
    LoadVertRowIntoBuf(row, first, int(cells + 1));
    const uint32 lower = sNumVerts;
    LoadVertRowIntoBuf(row + 1, first, int(cells + 1));

    const size_t needed = size_t(sNumIndices) + 6 * cells;
    if (sVertBufTriIndices.size() < needed)
        sVertBufTriIndices.resize(needed + 16);
    // A whole-city source is skipped ahead by complete rows: 64 cells make 384 indices a row, so
    // row 2 starts at 768. A single-row source starts at 0.
    const size_t rowStart = sbIndexBufferIsForWholeCity ? size_t(row) * sIndicesPerRow : 0;
    const uint16* source = spIndexBuffer + rowStart + 6 * size_t(first);
    for (uint32 k = 0; k < 6 * cells; ++k)
    {
        // With 64 cells across, first 3 and last 5, upper is 0 and lower is 3: index 4 becomes 1,
        // and index 69 becomes 69 - 65 - 3 + 3 = 4.
        const uint32 i = source[k];
        // Indices up to X name the upper row, the rest the lower one.
        const uint32 mapped = i <= sCellsX ? i - uint32(first) + upper : i - sVertsX - uint32(first) + lower;
        sVertBufTriIndices[sNumIndices++] = uint16(mapped);
    }
    FlushBuffer();
}

void cTRNVertBufExtn::LoadVertRowIntoBuf(int row, int first, int count)
{
    if (!spBuf || !spVertexData || count <= 0)
        return;
    const uint8* from = spVertexData + (size_t(row) * sVertsX + size_t(first)) * kVertexSize;
    std::memcpy(spBuf + size_t(sNumVerts) * kVertexSize, from, size_t(count) * kVertexSize);
    sNumVerts += uint32(count);
}

void cTRNVertBufExtn::FlushBuffer()
{
    if (!spExtn)
        return;
    const uint32 vertices = sNumVerts;
    if (vertices > 0 && spBuf)
    {
        // The driver gets its memory back before the draw, and spBuf is cleared so that nothing
        // writes through it afterwards.
        spExtn->ReleaseVertices(sName);
        spBuf = nullptr;
    }
    if (sNumIndices > 0)
        spExtn->DrawPrimsIndexed(sName, kGDPrimTriangles, sNumIndices / 3 * 3, sVertBufTriIndices.data(),
                                 nullptr, kVertexSize * vertices);
    sNumVerts = sNumIndices = 0;
}
