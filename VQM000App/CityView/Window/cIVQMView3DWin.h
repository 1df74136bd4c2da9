#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCommandParameterSet;
class cIHBString;
class cIHBWin;
class cIHBWinKeyAccelerator;
class cIVQM3DRender;
class cIVQMOccupant;
class cIVQMViewInputControl;
class cIVQMViewManager;
class cVQMCoverageRadiusEffectHelper;
class cVQMModelMaker;
struct cQ3DVector3;
struct cVQMViewFilterInformation;
struct cVQMViewLevelInformation;

// The city view window: the open city's camera, renderer and model maker,
// its tool stack with the persistent controls beside it, and the game
// interface around the view. Nothing it hands out carries a reference
// unless said so.
class cIVQMView3DWin : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xFA47B3F9;

    // How SetCurrentViewInputControl places a new tool.
    enum StackOperation : int
    {
        kPushControl = 0,
        kReplaceTopControl = 1,
        kReplaceAllControls = 2,
    };
    // The image beside a cursor text: 1 shows the cost icon.
    enum CursorTextIcon : int
    {
        kCursorTextNoIcon = 0,
        kCursorTextCostIcon = 1,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual cIVQM3DRender* GetRenderer() = 0;
    virtual cVQMModelMaker* GetModelMaker() = 0;
    virtual cIVQMViewManager* GetViewManager() = 0;
    // The status goes into the output set's status parameter.
    virtual bool ProcessCommand(uint32 command, cIHBCommandParameterSet& in,
                                cIHBCommandParameterSet& out) = 0;

    // Zoom levels run 0 (far) to 5 (close); rotations 0 to 3. Each answers
    // whether the view changed.
    virtual bool SetZoom(int zoom) = 0;
    virtual bool ZoomIn() = 0;
    virtual bool ZoomOut() = 0;
    virtual bool SetZoomLimits(int lowest, int highest) = 0;
    virtual bool CanZoomIn() = 0;
    virtual bool CanZoomOut() = 0;
    virtual bool SetRotation(int rotation) = 0;
    virtual bool RotateLeft() = 0;
    virtual bool RotateRight() = 0;
    virtual bool SetZoomAndRotation(int zoom, int rotation) = 0;

    // The filter comes with a reference, held by the record.
    virtual bool GetCurrentViewFilterInfo(cVQMViewFilterInformation& info) = 0;
    virtual bool SetCurrentViewFilterInfo(cVQMViewFilterInformation& info) = 0;
    virtual bool GetCurrentViewLevelInfo(cVQMViewLevelInformation& info) = 0;
    virtual bool SetCurrentViewLevelInfo(cVQMViewLevelInformation& info) = 0;
    virtual uint32 GetCurrentViewLevel() = 0;
    virtual bool SetCurrentViewLevel(uint32 level) = 0;

    // The top of the tool stack, or null.
    virtual cIVQMViewInputControl* GetCurrentViewInputControl() = 0;
    // The stack takes its own reference; operation is a StackOperation.
    virtual bool SetCurrentViewInputControl(cIVQMViewInputControl* control, int operation) = 0;
    // Quiet removals post no change message and leave the cursor alone.
    virtual bool RemoveCurrentViewInputControl(bool quiet) = 0;
    virtual bool RemoveAllViewInputControls(bool quiet) = 0;
    // Persistent controls hear input beside whatever tool is current.
    virtual bool AddPersistentViewInputControl(cIVQMViewInputControl* control) = 0;
    virtual bool RemovePersistentViewInputControl(cIVQMViewInputControl* control) = 0;
    virtual bool RemoveAllPersistentViewInputControls() = 0;

    virtual cIHBWinKeyAccelerator* GetKeyAccelerator() = 0;
    virtual bool SetKeyAccelerator(cIHBWinKeyAccelerator* accelerator) = 0;

    // angle in radians, a screen direction.
    virtual void SetScrolling(bool on, float angle, float speed) = 0;
    virtual bool ScrollStop() = 0;
    virtual void KillKeyboardScrolling() = 0;

    // point: x, y, z; zero and false without a renderer.
    virtual bool PickTerrain(int x, int y, float* point, bool flag) = 0;
    // The occupant comes with a reference.
    virtual bool PickOccupant(int x, int y, cIVQMOccupant*& out) = 0;
    virtual void DisplayTerrainPickDebugString(int x, int y) = 0;
    virtual bool GetTerrainQueryEnabled() = 0;

    // One text per key; the highest priority shows. Title and text may be null.
    virtual void SetCursorText(uint32 key, uint32 priority, const cIHBString* title, const cIHBString* text,
                               CursorTextIcon icon) = 0;
    virtual void ClearCursorText(uint32 key) = 0;
    virtual void SetCostIndicator(uint32 cost) = 0;
    // Shown as not affordable when the funds are below required.
    virtual void SetCostIndicator(uint32 cost, uint32 required) = 0;
    // fade: drift up and fade out over 1500 ms; otherwise hide at once.
    virtual void ClearCostIndicator(bool fade) = 0;
    virtual void SetErrorReportString(const char* text) = 0;

    // Triggers count their assertions; a trigger is on while asserted.
    virtual bool GetGlobalEffectTriggerState(uint32 trigger) = 0;
    virtual void AssertGlobalEffectTrigger(uint32 trigger) = 0;
    virtual void RetractGlobalEffectTrigger(uint32 trigger) = 0;

    virtual cVQMCoverageRadiusEffectHelper* GetCoverageHelper() = 0;
    virtual void SetCursorTextPosition3D(const cQ3DVector3& point) = 0;

    virtual uint32 GetLastSelectedBuilding() = 0;
    virtual uint32 GetLastSelectedLot() = 0;
    virtual void SetLastSelectedBuilding(uint32 building) = 0;
    virtual void SetLastSelectedLot(uint32 lot) = 0;

    virtual void MinimizeUI(bool minimise) = 0;
    virtual bool ShowMissionStatusPanel(uint32 layoutInstance) = 0;
    virtual void HideMissionStatusPanel() = 0;
    virtual void UpdateMissionStatusPanel() = 0;

    virtual void CloseSecondaryMenu() = 0;
    virtual void CloseTertiaryMenu() = 0;

    // Beyond the table above: the renderer's zoom (0 to 4) and rotation,
    // which the application keeps across a rebuilt city.
    virtual void GetZoomAndRotation(int& zoom, int& rotation) = 0;
    // Opens the occupant's query dialog, as the query tool does on a click;
    // false when none opened.
    virtual bool DoQueryDialog(cIVQMOccupant* occupant) = 0;
};
