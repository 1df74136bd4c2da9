#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkCellCursor.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

class cIVQMNetworkTool;
class cIVQMNetworkToolUI;

// The city view tool that drags one network type: it owns a network tool of
// that type and its user interface, hands the left button and the moves to
// the user interface, marks the cell under the cursor while no drag is under
// way and points the cursor along the drag.
class cVQMViewInputControlNetworkTool : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    using eNetworkType = cIVQMNetworkManager::eNetworkType;

    static constexpr uint32 kEscapeKey = 0x1B;
    static constexpr uint32 kLeftButtonFlag = 0x10;
    static constexpr uint32 kCursorTextID = 0xE9C87F80;
    // The city-scroll control runs on top of a drag without ending it.
    static constexpr uint32 kCityScrollControlID = 0x48E2A1F8;
    static constexpr uint32 kChangeInputControlMessage = 0x09C8B8EA;

    explicit cVQMViewInputControlNetworkTool(eNetworkType type);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    // Fails when the type's tool or its user interface cannot be made.
    bool Init() override;
    bool Shutdown() override;
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;

    // Another tool becoming current cancels a drag.
    bool DoMessage(cIHBMessage2* message) override;

    eNetworkType GetNetworkType() const { return mNetworkType; }
    cIVQMNetworkTool* GetTool() const { return mpTool; }
    cIVQMNetworkToolUI* GetUI() const { return mpUI; }
    const cVQMNetworkCellCursor& CellCursor() const { return mCellCursor; }
    bool IsMouseDown() const { return mbMouseDown; }

protected:
    ~cVQMViewInputControlNetworkTool() override;

private:
    bool MakeToolAndUI();
    void Subscribe(bool on);
    void ShowCellCursor();
    void PointCursorAlongDrag();
    void ClearCursorFeedback();

    cVQMNetworkCellCursor mCellCursor;
    cJXAutoRefCount<cIVQMNetworkTool> mpTool;
    cJXAutoRefCount<cIVQMNetworkToolUI> mpUI;
    eNetworkType mNetworkType;
    bool mbMouseDown = false;
    bool mbControlInitialized = false;
};
