/*
 * Flattens single terrain cells to a given height and restores them, also through typed cheat
 * commands. A levelled cell gets its own four-vertex quad while the terrain's cell is hidden. Each
 * row keeps its quads sorted by x, with a running count per column that tells whether a cell is
 * levelled and where it sits in the row's lists. Counts, quads and infos have to change together.
 */
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// Whole numbers beyond an int read as the nearest int: off the grid either way.
int ParseCellCoordinate(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// NaN, infinite and out-of-range numbers would level a cell nowhere; they are
// refused before anything is converted.
bool IsUsableNumber(const char* text)
{
    // The limit is that of float because the height is narrowed to one later.
    const double value = std::strtod(text, nullptr);
    return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX);
}
} // namespace

// prefix[x] counts the levelled cells left of x, so x is levelled exactly when prefix[x + 1] is
// one higher. With cells 2 and 5 levelled, cell 3 reads 1 from both entries, goes in at list index
// 1, and the counts after column 3 rise by one. Levelling a cell again adds no entry.
void cTRNTerrainView3D::LevelCell(int x, int z, float height)
{
    if (!mpTerrain || x < 0 || z < 0 || uint32(x) >= sCellsX || uint32(z) >= sCellsZ)
        return;
    std::vector<uint16>& prefix = sAllLevelCellIndices[size_t(z)];
    std::vector<cCellQuad>& quads = sLevelCellQuads[size_t(z)];
    std::vector<cLevelCellInfo>& infos = sLevelCellInfos[size_t(z)];
    const uint16 k = prefix[size_t(x)];
    if (prefix[size_t(x) + 1] == k)
    {
        for (size_t c = size_t(x) + 1; c < prefix.size(); ++c)
            ++prefix[c];
        quads.insert(quads.begin() + k, cCellQuad{});
        infos.insert(infos.begin() + k, cLevelCellInfo{uint32(x), height});
    }
    infos[k].height = height;
    cCellQuad& quad = quads[k];
    const size_t first = size_t(x) + size_t(z) * sVertsX;
    // The order has to match the quad indices built in BuildIndexArrays.
    const size_t corners[4] = {first, first + sVertsX, first + sVertsX + 1, first + 1};
    for (int n = 0; n < 4; ++n)
    {
        quad.points[n] = sPoints[corners[n]];
        quad.points[n].y = height;
    }
    LightLevelledQuad(quad);
    mpTerrain->HideTerrainCell(uint32(x), uint32(z), true);
    // Reads the cell's flags back from mpTerrain, so it has to follow the hide call.
    SetTriangleIndicesForCell(z, x);
}

void cTRNTerrainView3D::LightLevelledQuad(cCellQuad& quad) const
{
    cIVQMLightingManager* lighting = WL::spLightingManager;
    if (!lighting)
        return;
    const cPoint& a = quad.points[0];
    const cPoint& c = quad.points[2];
    // Points 0 and 2 are opposite corners, so their mean is the centre of the flat quad.
    const cQ3DVector3 centre{(a.x + c.x) / 2, (a.y + c.y) / 2, (a.z + c.z) / 2};
    uint8 r = 0, g = 0, b = 0;
    lighting->GetColor(centre, cQ3DVector3{0, 1, 0}, r, g, b);
    for (cPoint& point : quad.points)
    {
        point.r = r;
        point.g = g;
        point.b = b;
        point.a = 255;
    }
}

void cTRNTerrainView3D::RemoveCellLevelling(int x, int z)
{
    if (!mpTerrain || x < 0 || z < 0 || uint32(x) >= sCellsX || uint32(z) >= sCellsZ)
        return;
    std::vector<uint16>& prefix = sAllLevelCellIndices[size_t(z)];
    const uint16 k = prefix[size_t(x)];
    // A cell that is not levelled is left alone, so one hidden for another reason stays hidden.
    if (prefix[size_t(x) + 1] == k)
        return;
    for (size_t c = size_t(x) + 1; c < prefix.size(); ++c)
        --prefix[c];
    sLevelCellQuads[size_t(z)].erase(sLevelCellQuads[size_t(z)].begin() + k);
    sLevelCellInfos[size_t(z)].erase(sLevelCellInfos[size_t(z)].begin() + k);
    mpTerrain->HideTerrainCell(uint32(x), uint32(z), false);
    SetTriangleIndicesForCell(z, x);
}

// Takes the command word off the caller's command line, even when the result is false.
bool cTRNTerrainView3D::HandleCheatCommand(cJXCmdLine& command)
{
    if (command.argc() < 1)
        return false;
    const cJXString word = command[0];
    command.EraseArgument(0);
    for (int32 i = 0; i < command.argc(); ++i)
        if (!IsUsableNumber(command.argv(i)))
            return false;
    if (std::strcmp(word.ToChar(), "level") == 0)
        return HandleLevelCommand(command);
    if (std::strcmp(word.ToChar(), "unlevel") == 0)
        return HandleUnlevelCommand(command);
    return false;
}

bool cTRNTerrainView3D::HandleLevelCommand(cJXCmdLine& arguments)
{
    if (arguments.argc() != 3)
        return false;
    const float height = float(std::atof(arguments.argv(2)));
    LevelCell(ParseCellCoordinate(arguments.argv(0)), ParseCellCoordinate(arguments.argv(1)), height);
    // True means the command was well formed; LevelCell silently ignores a cell off the grid.
    return true;
}

bool cTRNTerrainView3D::HandleUnlevelCommand(cJXCmdLine& arguments)
{
    if (arguments.argc() != 2)
        return false;
    RemoveCellLevelling(ParseCellCoordinate(arguments.argv(0)), ParseCellCoordinate(arguments.argv(1)));
    return true;
}
