#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/cTRNTerrain.h"
#include "VQMLib/VQMAppLog.h"

// Edge reconciliation, erosion and surface cover are not built
// yet: the ground keeps its shape and the calls are logged, once
// per terrain each, so that a city still opens and plays.

namespace
{
enum TerrainShapingCall : uint32
{
    kShapingReconcile = 1u << 0,
    kShapingErosion = 1u << 1,
    kShapingMinHeight = 1u << 2,
    kShapingSurfaceCover = 1u << 3,
    kShapingWaterErosion = 1u << 4,
};
} // namespace

void cTRNTerrain::NoteShapingCall(uint32 bit, const char* name)
{
    if (mLoggedShapingCalls & bit)
        return;
    mLoggedShapingCalls |= bit;
    VQMAppLogNote("Terrain operation not available yet, skipped", cJXString(name));
}

void cTRNTerrain::ReconcileEdgesWithNeighboringCities(bool, bool, bool)
{
    NoteShapingCall(kShapingReconcile, "ReconcileEdgesWithNeighboringCities");
}

void cTRNTerrain::DoErosion(uint32, bool)
{
    NoteShapingCall(kShapingErosion, "DoErosion");
}

void cTRNTerrain::EnsureMinAllowedHeight()
{
    NoteShapingCall(kShapingMinHeight, "EnsureMinAllowedHeight");
}

void cTRNTerrain::AssignSurfaceTexturesAndColors(VQMRect<int>&)
{
    NoteShapingCall(kShapingSurfaceCover, "AssignSurfaceTexturesAndColors");
}

void cTRNTerrain::DoWaterErosion(VQMRect<int>, int)
{
    NoteShapingCall(kShapingWaterErosion, "DoWaterErosion");
}
