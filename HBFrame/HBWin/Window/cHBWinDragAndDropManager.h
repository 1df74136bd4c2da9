#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinDragAndDropManager.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <memory>
#include <vector>

// Drag and drop between windows. As a message filter it watches the drop
// source windows and starts a drag when the left button goes down on one; as
// a window it holds the mouse capture during the drag, shows the dragged
// image and sends the drag messages to the target under the pointer and to
// the source. Main thread only.
//
// One count serves every part: the window's, so that the last release takes
// the window out of the window manager's lists before it goes.
class cHBWinDragAndDropManager : public cIHBWinDragAndDropManager,
                                 public cIHBWinMessageFilter,
                                 public cJXSystemService,
                                 public cHBWin
{
public:
    static constexpr int32 kPriority = 1249999;
    // A drag starts once the mouse is further than this from the grab point.
    static constexpr int32 kDragThreshold = 3;
    static constexpr uint32 kEscapeKey = 27;

    cHBWinDragAndDropManager();

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool StartDrag(DragData* data, bool pending) override;
    bool CancelDrag() override;
    bool Drop() override;
    bool IsDragging() override;
    DragData* GetDragData() override { return mpDragData.get(); }
    void SetDragData(DragData* data) override;
    void CreateDragData(DragData* data, uint32 type, cJXVariant& payload, cIHBWin* source, int button,
                        int grabX, int grabY, cIHBBuffer* image, cIHBBuffer* secondImage) override;
    bool AddDropSourceProxy(cIHBWin* window, bool add) override;
    bool AddDropSourceProxy(uint32 id, cIHBWin* parent, bool add) override;

    // The drop-source filter: never takes the message.
    using cHBWin::DoMessage;
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnCaptureChanged(cIHBWin* lost, cIHBWin* gained) override;

protected:
    ~cHBWinDragAndDropManager() override;

private:
    bool IsDropSource(cIHBWin* window) const;
    void DetachFromDropSources();

    bool EndDragWithButton(uint32 button);
    // The drag window joins the main window at the grab point.
    void AddWindow();
    bool BeginIfFarEnough(int32 x, int32 y);
    void FollowMouse(int32 x, int32 y);
    cJXAutoRefCount<cIHBWin> FindTarget();
    void CaptureSourceImage();
    void ClearDragData();

    // To the target, then to the source, the same message to both.
    void SendDragMessage(uint32 type);
    void SendDragMessage(uint32 type, cIHBWin* target);

    bool mbInitialized = false;
    bool mbSavedSourcePBuff = false;
    std::unique_ptr<DragData> mpDragData;
    std::vector<cJXAutoRefCount<cIHBWin>> mDropSources;
};
