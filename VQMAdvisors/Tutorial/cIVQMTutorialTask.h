#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

class cIHBString;
class cIHBWin;
class cIKZLua;

// One task of a running tutorial: one step of the lesson, read from the
// script table "tutorialtasks". The tutorial window starts it, matches the
// game's messages against its kind and area, and ends it.
class cIVQMTutorialTask : public cIHBUnknown
{
public:
    // Task kinds (the script's "function_index").
    enum eKind : int32
    {
        kKindNone = 0,
        kKindZone = 1,
        kKindNetwork = 2,
        kKindBuilding = 3,
        kKindButton = 4,
        kKindLotState = 5,
        kKindKeepTool = 8,
        kKindFire = 9,
        kKindStopButtonFlash = 11,
        kKindFireOut = 12,
        kKindPopulation = 13,
        kKindPointAtWindow = 16,
        kKindPowerLine = 17,
    };

    // Reads task `index` (1-based) of "tutorialtasks"; the stack is left as
    // it was found.
    virtual bool Init(cIKZLua* lua, int32 index) = 0;
    virtual bool Shutdown() = 0;
    // The cells the task expects the player to work on; x1 is negative when
    // the task names no area.
    virtual VQMRect<int> GetRegion() = 0;
    virtual int32 GetGUID() = 0;
    // Whether the player may use the window or catalog item with this ID.
    virtual bool HasButtonGUID(uint32 id) = 0;
    virtual const cIHBString& GetInstructionMsg() = 0;
    virtual const cIHBString& GetTryAgainMsg() = 0;
    virtual const cIHBString& GetCongratulationMsg() = 0;
    virtual uint32 GetTargetGUID() = 0;
    // The first listed window that the player can see under the city view,
    // enabling every listed window on the way; null when none. No reference
    // is added.
    virtual cIHBWin* GetTargetWindow() = 0;
    virtual bool DoLink(const cIHBString& link) = 0;
    // Moves the camera, marks the area and holds the simulation as the kind
    // asks. False for a task of kind 0.
    virtual bool ExecuteTask() = 0;
    // Draws the area marker again for the kinds that have one.
    virtual bool ShowHintsForUsers() = 0;
    // Undoes what ExecuteTask did. False for a task of kind 0.
    virtual bool EndTask() = 0;
    // Marks the cells from (x1, z1) to (x2, z2), both included.
    virtual bool drawDecals(int32 x1, int32 z1, int32 x2, int32 z2) = 0;
    virtual int32 GetExtraData() = 0;
    // The first listed button, 0 when the list is empty.
    virtual uint32 GetCatalogButtonItemID() = 0;
    // The task kind (eKind).
    virtual int32 GetWhichFunction() = 0;
    // Whether a command of this control completes the task.
    virtual bool handleButtons(uint32 id) = 0;
    virtual int32 GetZoomLevel() = 0;
    virtual int32 GetWindowOffsetX() = 0;
    virtual int32 GetWindowOffsetY() = 0;
    virtual bool IsEdgeScrollingAllowed() = 0;
    // Sets alight the building nearest the rectangle's centre.
    virtual bool TriggerFire(const VQMRect<int>& cells) = 0;
    // Kinds 2 and 17: marks the cell covered and answers whether every
    // cell of the task now is; false for a cell outside the task's
    // rectangle. Other kinds: true.
    virtual bool checkGridDataJobFinished(int32 x, int32 z) = 0;
};
