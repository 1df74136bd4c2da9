/*
 * Replaces the city view for code that only needs one to call. It stores nothing: setters may
 * report success, but the getters go on returning their fixed answers, so no test can read back
 * what it set. Zoom and rotation requests are refused, and picks find nothing but still write
 * defined outputs. Filter and level queries do succeed, with a null filter and the normal view
 * level.
 */
#pragma once
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Occupants/cVQMViewLevelInformation.h"

// A city view with no window, renderer or tools: every operation answers
// neutrally, for stand-ins that watch only a few of its calls.
class cNullView3DWin : public cIVQMView3DWin
{
public:
    cIHBWin* AsIHBWin() override { return nullptr; }
    cIVQM3DRender* GetRenderer() override { return nullptr; }
    cVQMModelMaker* GetModelMaker() override { return nullptr; }
    cIVQMViewManager* GetViewManager() override { return nullptr; }
    bool ProcessCommand(uint32, cIHBCommandParameterSet&, cIHBCommandParameterSet&) override { return false; }
    bool SetZoom(int) override { return false; }
    bool ZoomIn() override { return false; }
    bool ZoomOut() override { return false; }
    // Accepts limits although SetZoom refuses every zoom; nothing is remembered, so CanZoomIn and
    // CanZoomOut stay false.
    bool SetZoomLimits(int, int) override { return true; }
    bool CanZoomIn() override { return false; }
    bool CanZoomOut() override { return false; }
    bool SetRotation(int) override { return false; }
    bool RotateLeft() override { return false; }
    bool RotateRight() override { return false; }
    bool SetZoomAndRotation(int, int) override { return false; }
    bool GetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override
    {
        // Written on every call, so a filter passed to SetCurrentViewFilterInfo earlier does not
        // come back.
        info.mpFilter = nullptr;
        return true;
    }
    bool SetCurrentViewFilterInfo(cVQMViewFilterInformation&) override { return true; }
    bool GetCurrentViewLevelInfo(cVQMViewLevelInformation& info) override
    {
        // Goes through the virtual getter, so a derived class that overrides GetCurrentViewLevel
        // changes this answer too and the two cannot disagree.
        info.mViewLevel = GetCurrentViewLevel();
        return true;
    }
    bool SetCurrentViewLevelInfo(cVQMViewLevelInformation&) override { return true; }
    uint32 GetCurrentViewLevel() override { return cVQMViewLevelInformation::kNormalViewLevel; }
    bool SetCurrentViewLevel(uint32) override { return true; }
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return nullptr; }
    // Reports success but does not keep the control or call it, so GetCurrentViewInputControl
    // still returns null and the caller's hold on the control is unchanged.
    bool SetCurrentViewInputControl(cIVQMViewInputControl*, int) override { return true; }
    // False because no control is ever held, even right after a successful set.
    bool RemoveCurrentViewInputControl(bool) override { return false; }
    bool RemoveAllViewInputControls(bool) override { return false; }
    bool AddPersistentViewInputControl(cIVQMViewInputControl*) override { return true; }
    bool RemovePersistentViewInputControl(cIVQMViewInputControl*) override { return false; }
    bool RemoveAllPersistentViewInputControls() override { return true; }
    cIHBWinKeyAccelerator* GetKeyAccelerator() override { return nullptr; }
    bool SetKeyAccelerator(cIHBWinKeyAccelerator*) override { return true; }
    void SetScrolling(bool, float, float) override {}
    bool ScrollStop() override { return true; }
    void KillKeyboardScrolling() override {}
    bool PickTerrain(int, int, float* point, bool) override
    {
        // The point must have room for three floats. It is zeroed even though the pick fails, so a
        // caller that ignores the result reads the origin and not stale data.
        point[0] = point[1] = point[2] = 0.0f;
        return false;
    }
    bool PickOccupant(int, int, cIVQMOccupant*& out) override
    {
        // Cleared before the false return, so a pointer from an earlier pick does not survive.
        out = nullptr;
        return false;
    }
    void DisplayTerrainPickDebugString(int, int) override {}
    bool GetTerrainQueryEnabled() override { return false; }
    void SetCursorText(uint32, uint32, const cIHBString*, const cIHBString*, CursorTextIcon) override {}
    void ClearCursorText(uint32) override {}
    void SetCostIndicator(uint32) override {}
    void SetCostIndicator(uint32, uint32) override {}
    void ClearCostIndicator(bool) override {}
    void SetErrorReportString(const char*) override {}
    bool GetGlobalEffectTriggerState(uint32) override { return false; }
    void AssertGlobalEffectTrigger(uint32) override {}
    void RetractGlobalEffectTrigger(uint32) override {}
    cVQMCoverageRadiusEffectHelper* GetCoverageHelper() override { return nullptr; }
    void SetCursorTextPosition3D(const cQ3DVector3&) override {}
    uint32 GetLastSelectedBuilding() override { return 0; }
    uint32 GetLastSelectedLot() override { return 0; }
    void SetLastSelectedBuilding(uint32) override {}
    void SetLastSelectedLot(uint32) override {}
    void MinimizeUI(bool) override {}
    bool ShowMissionStatusPanel(uint32) override { return false; }
    void HideMissionStatusPanel() override {}
    void UpdateMissionStatusPanel() override {}
    void CloseSecondaryMenu() override {}
    void CloseTertiaryMenu() override {}
    // Both values are written, always 0, whatever SetZoomAndRotation was asked for.
    void GetZoomAndRotation(int& zoom, int& rotation) override { zoom = rotation = 0; }
    bool DoQueryDialog(cIVQMOccupant*) override { return false; }
};
