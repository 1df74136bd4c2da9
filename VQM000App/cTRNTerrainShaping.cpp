#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/cTRNTerrain.h"
#include "VQMLib/VQMAppLog.h"

// Edge reconciliation is not built yet: the ground keeps its shape and the
// call is logged, once per terrain, so that a city still opens and plays.

namespace
{
enum TerrainShapingCall : uint32
{
    kShapingReconcile = 1u << 0,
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
