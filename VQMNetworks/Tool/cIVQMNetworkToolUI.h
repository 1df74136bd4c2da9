#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

class cIVQMNetworkTool;
class cIVQMView3DWin;

// What the city view's network controls drive: the player's drag turned
// into previews, a cost, a bridge choice and finally a paid placement on
// one network tool. It talks to the view, so it lives with the renderer;
// a tool makes it through the class registry and knows it only by this
// interface.
class cIVQMNetworkToolUI : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8B54BE51;
    // The user interface is made by the same ID.
    static constexpr uint32 kCLSID = 0x8B54BE51;

    // Unregisters from the animation ticks and aborts a placement.
    virtual bool Shutdown() = 0;
    // The tool's user-interface data.
    virtual uint32 ViewInputControlId() = 0;
    virtual uint32 CursorId() = 0;
    virtual void PenWidth(int& width, int& height) = 0;
    // Shows and hides the tool's data view, when it has one.
    virtual bool EnterUI() = 0;
    virtual bool LeaveUI() = 0;
    // Screen points of the attached view; each answers whether it handled the event.
    virtual bool OnMouseDownL(int x, int y, uint32 flags) = 0;
    virtual bool OnMouseUpL(int x, int y, uint32 flags) = 0;
    virtual bool OnMouseMove(int x, int y, uint32 flags) = 0;
    virtual void CancelInput() = 0;
    // True between a successful mouse-down and its commit or abort.
    virtual bool IsActive() = 0;
    virtual uint32 DirectionalCursorBase() = 0;
    // 0 toward -z, 2 toward +x, 4 toward +z, 6 toward -x, odd values the
    // diagonals between; -1 when the drag is too short to tell.
    virtual int32 LastDragDirection() = 0;
    // Not held; a placement under way is aborted first.
    virtual void AttachToView(cIVQMView3DWin* view) = 0;
    // Made through the class registry, so set up through the interface.
    virtual bool Init(cIVQMNetworkTool* tool, cIVQMNetworkManager::eNetworkType type) = 0;
};
