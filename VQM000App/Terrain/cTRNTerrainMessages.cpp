/*
 * Routes the messages the terrain receives to the methods that do the work, and runs the start-up
 * countdown that leads to edge reconciliation. DoAnimationTick counts in mStartupTicks and on the
 * second counted tick either posts kMsgReconcileRequest or announces kMsgEdgesReconciled at once.
 * The request comes back through DoMessage, which posts it again for as long as a modal dialog
 * runs.
 */
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// The reconcile request goes out on the second tick, once the city view
// has drawn.
constexpr int32 kReconcileTick = 2;

// Relies on the command ids being contiguous: an id outside these two inclusive ends never reaches
// DoCommand.
bool IsTerrainCommand(uint32 type)
{
    return type >= cTRNTerrain::kCmdGetAltitude && type <= cTRNTerrain::kCmdApplyTerrainBrush;
}

bool WantsEdgeReconciliation()
{
    const VQMPreferences* preferences = WL::spPreferences;
    return preferences && preferences->mApp.mbTerrainEdgeMismatchNotice != 0;
}

bool IsModalDialogRunning()
{
    // With no window manager nothing counts as modal, so reconciliation goes ahead.
    cIHBWinMgr* windows = JX::WM();
    return windows && windows->IsModal();
}
} // namespace

bool cTRNTerrain::DoMessage(cIHBMessage2* message)
{
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const uint32 type = message->GetType();
    switch (type)
    {
    case kMsgCityInitialized:
        DoPostCityInit();
        break;
    case kMsgErosionRequest:
        DoErosion(uint32(standard->GetData1()), false);
        RedisplayTerrain(true, true, WholeVertexRect(), 1);
        break;
    case kMsgViewRotatedOrZoomed:
        // A null pointer means no zoom was sent, and the message is then ignored.
        if (const auto* zoom = static_cast<const int32*>(standard->GetVoid2()))
            OnZoomChanged(*zoom);
        break;
    case kMsgReconcileRequest:
        // A prompt cannot open over a modal dialog: ask again next tick.
        if (IsModalDialogRunning())
            PostReconcileRequest();
        else
            ReconcileEdgesWithNeighboringCities(false, true, true);
        break;
    case kMsgAnimationTick:
        DoAnimationTick(uint32(standard->GetData2()));
        break;
    default:
        if (IsTerrainCommand(type))
            DoCommand(type, static_cast<cIHBCommandParameterSet*>(standard->GetVoid1()),
                      static_cast<cIHBCommandParameterSet*>(standard->GetVoid2()));
        break;
    }
    return true;
}

void cTRNTerrain::OnZoomChanged(int zoom)
{
    // Retexturing covers the whole grid, so a rotation that keeps the zoom stops here.
    if (zoom == mZoom)
        return;
    mZoom = zoom;
    VQMRect<int> whole = WholeVertexRect();
    AssignSurfaceTexturesAndColors(whole);
}

void cTRNTerrain::PostReconcileRequest()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> request(new cJXMessage2Standard);
    request->SetType(kMsgReconcileRequest);
    server->GeneralMessagePostToTarget(request, Target());
}

void cTRNTerrain::DoAnimationTick(uint32 elapsed)
{
    // Ticks count only once the view is ready. The counter goes 0, 1, 2 and fires on reaching 2;
    // after that the first comparison fails, so the branch does not run again while the counter
    // stays there.
    if (mbViewReady && mStartupTicks < kReconcileTick && ++mStartupTicks == kReconcileTick)
    {
        if (WantsEdgeReconciliation())
            PostReconcileRequest();
        else
            PostMessage(kMsgEdgesReconciled);
    }
    if (mbFlooding)
        DoFloodFlowStep();
    TickVolcanicAshRegions(elapsed);
}
