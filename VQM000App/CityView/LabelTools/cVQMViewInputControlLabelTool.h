#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIHBWinTextEdit;
class cIVQMNetworkOccupant;
class cIVQMTextDecalOccupant;
class cVQMDecalFilter;

// Labels written on the ground: a click on empty ground writes one through
// a small dialog, a click on a label edits it, a drag moves it, Home and
// End turn it and Delete removes it. A label laid on a road runs along the
// middle of the piece in the road's size and colour.
class cVQMViewInputControlLabelTool : public cVQMViewInputControl, public cIHBWinMessageFilter
{
public:
    static constexpr uint32 kToolID = 0x8B3CE416;
    static constexpr uint32 kCursorID = 0xEB72FEF4;
    static constexpr uint32 kHomeKey = 0x24;
    static constexpr uint32 kEndKey = 0x23;
    // The edit dialog's layout, window and controls.
    static constexpr uint32 kDialogLayoutGroup = 0x96A006B0;
    static constexpr uint32 kDialogLayoutInstance = 0x6B704690;
    static constexpr uint32 kDialogWindowID = 0x8A8DFCF5;
    static constexpr uint32 kTextEditID = 0xAA4149BF;
    static constexpr uint32 kOkButtonID = 0x8A8DFD4E;
    static constexpr uint32 kCancelButtonID = 0x8A8DFD4A;
    static constexpr uint32 kThirdButtonID = 0x6BA18178;
    static constexpr uint32 kMaxTextLength = 32;
    static constexpr float kOpenGroundHeight = 2.0f;
    static constexpr float kRoadHeight = 0.8f;
    static constexpr float kStreetHeight = 0.64f;

    enum tState : int32
    {
        kIdle = 0,
        kPressed = 1,
        kDragging = 2,
    };

    cVQMViewInputControlLabelTool();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnKeyDown(uint32 key, uint32 modifiers) override;
    // The edit dialog's buttons and Return end its modal run.
    bool DoMessage(cIHBWin* dialog, cHBMessage& message) override;

    void SetSelection(cIVQMTextDecalOccupant* label);
    // Lays the label at the point: colour, size, place and direction from
    // what lies in the cell.
    void UpdateTextDecal(const float* point, cIVQMTextDecalOccupant* label);
    // Whether the label is to stay; false when cancelled or left empty.
    bool DoEditLabelUI(cIVQMTextDecalOccupant* label);

    int32 GetState() const { return mState; }
    int32 GetOrientation() const { return mOrientation; }
    cIVQMTextDecalOccupant* GetSelection() const { return mpSelection; }

protected:
    ~cVQMViewInputControlLabelTool() override;

private:
    struct tLaid
    {
        float x, z;
        int32 orientation;
        float height;
    };

    cJXAutoRefCount<cIVQMTextDecalOccupant> FindLabel(const float* point);
    void WriteNewLabel(const float* point);
    void RemoveLabel(cIVQMTextDecalOccupant* label);
    void TurnSelection(uint32 key);
    void LayOnNetwork(cIVQMNetworkOccupant* piece, tLaid& laid);
    void FindRoadCenterAndOrientation(cIVQMNetworkOccupant* piece, tLaid& laid);
    void FindAvenueCenterAndOrientation(cIVQMNetworkOccupant* piece, tLaid& laid);
    bool RunEditDialog(cIHBWin* dialog, cIVQMTextDecalOccupant* label);

    int32 mState = kIdle;
    cJXAutoRefCount<cIVQMTextDecalOccupant> mpSelection;
    int32 mOrientation = 1;
    cJXAutoRefCount<cVQMDecalFilter> mpFilter;
};
