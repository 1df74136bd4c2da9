#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

class cIHBWin;
class cIHBWinGen;
class cIVQMBuildingOccupant;
class cIVQMLot;
class cIVQMMyZell;
class cIVQMMyZellAgentSimulator;
class cIVQMWinCalloutBox;

// What the tools that choose a building for a resident share: the
// resident's picture at the cursor over a building it may take (a refusal
// picture elsewhere), the building highlighted, a call-out box describing
// it, and a click that hands it to the resident. Escape ends the tool.
class cVQMMyZellInputControlBuilding : public cVQMViewInputControl
{
public:
    static constexpr uint32 kCursorID = 0x43401C71;
    static constexpr cHBPersistResourceKey kLayoutKey{0, 0x96A006B0, 0x6A9455C9};
    static constexpr uint32 kPictureWindowID = 0x27DF05BE;
    static constexpr uint32 kRefusalWindowID = 0x27DF05BF;
    static constexpr uint32 kPictureBitmapID = 0xEA9457BA;
    static constexpr uint32 kRefusalBitmapID = 0xEA9457BB;
    static constexpr uint32 kCalloutTextFontStyle = 0xA85F1A83;
    static constexpr uint32 kCalloutTitleFontStyle = 0x0A52F5C6;
    static constexpr uint32 kCalloutPictureGroup = 0x46A006B0;
    static constexpr uint32 kHomeBackground = 0x14416208;
    static constexpr int32 kCalloutMarginX = 12;
    static constexpr int32 kCalloutMarginY = 10;
    // How far the call-out keeps below the cursor.
    static constexpr int32 kCalloutClearance = 28;
    static constexpr int32 kCalloutReach = 1000;
    static constexpr uint32 kEscapeKey = 27;
    // The buildings and lots the tools accept.
    static constexpr int32 kResidentialProfile = 1;
    static constexpr int32 kWorstJobCondition = 3;
    static constexpr int32 kHighlightChosen = 1;

    cVQMMyZellInputControlBuilding();

    bool Init() override;
    // False when the base Init fails; a layout or picture that cannot be
    // loaded leaves the tool without pictures.
    virtual bool Init(cIVQMMyZell* resident);
    bool Shutdown() override;
    bool ShouldStack() override { return false; }
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;

    // Null while the cursor is over no building the resident may take.
    cIVQMBuildingOccupant* GetHoveredBuilding() const { return mpHovered; }
    cIVQMWinCalloutBox* GetCallout() const { return mpCallout; }
    cIHBWin* GetPictureWindow() const;
    cIHBWin* GetRefusalWindow() const { return mpRefusal; }

protected:
    ~cVQMMyZellInputControlBuilding() override;

    // Whether the resident may take the building.
    virtual bool Accepts(cIVQMBuildingOccupant& building) = 0;
    virtual void Describe(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout) = 0;
    // Hands the building to the resident; true when the tool is done.
    virtual bool Take(cIVQMBuildingOccupant& building) = 0;
    // The picture window once it shows the resident.
    virtual void PreparePicture(cIHBWin&) {}

    // The home tools' test and description.
    bool AcceptsAsHome(cIVQMBuildingOccupant& building, bool sameWealth);
    void DescribeHome(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout);
    static bool IsFinished(cIVQMBuildingOccupant& building);
    static cIVQMLot* LotOf(cIVQMBuildingOccupant& building);
    // The building's name as the call-out's title.
    static void SetTitle(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout);
    static void SetBackground(cIVQMWinCalloutBox& callout, uint32 instance);

    cIVQMMyZell* GetMyZell() const { return mpResident; }
    cIVQMMyZellAgentSimulator* GetAgentSimulator() const { return mpAgents; }

private:
    void BuildPictureWindows();
    void ShowResidentPicture();
    cJXAutoRefCount<cIVQMBuildingOccupant> BuildingUnder(int32 x, int32 y);
    void Hover(cIVQMBuildingOccupant* building);
    void MakeCallout();
    void ShowAccepted(cIVQMBuildingOccupant& building, int32 x, int32 y);
    void ShowRefused(int32 x, int32 y);
    void PlaceAtCursor(cIHBWin* window, int32 x, int32 y);
    void ReleaseWindows();

    cJXAutoRefCount<cIVQMMyZell> mpResident;
    cJXAutoRefCount<cIVQMBuildingOccupant> mpHovered;
    int32 mSavedHighlight = 0;
    cJXAutoRefCount<cIVQMMyZellAgentSimulator> mpAgents;
    cJXAutoRefCount<cIVQMWinCalloutBox> mpCallout;
    cJXAutoRefCount<cIHBWinGen> mpPicture;
    cJXAutoRefCount<cIHBWin> mpRefusal;
    int32 mPictureHeight = 0;
    int32 mPictureHalfWidth = 0;
};
