/*
 * Provides an inert tutorial task for tests to derive from. Identifiers, offsets and zoom come
 * back as 0, the target window is null, and all three messages are the same default-built string.
 * Nothing given to Init is kept, so the answers are the same before and after it.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialTask.h"

// A task of kind 0 with no area, no texts and no buttons; test doubles
// override what their test needs.
class cNullVQMTutorialTask : public cIVQMTutorialTask
{
public:
    bool Init(cIKZLua*, int32) override { return true; }
    bool Shutdown() override { return true; }
    // All edges are -1, so the region differs from the single cell (0, 0), whose edges would all
    // be 0.
    VQMRect<int> GetRegion() override { return {-1, -1, -1, -1}; }
    int32 GetGUID() override { return 0; }
    bool HasButtonGUID(uint32) override { return false; }
    // The reference is valid only while the task lives, and its address does not tell the three
    // messages apart.
    const cIHBString& GetInstructionMsg() override { return mEmpty; }
    const cIHBString& GetTryAgainMsg() override { return mEmpty; }
    const cIHBString& GetCongratulationMsg() override { return mEmpty; }
    uint32 GetTargetGUID() override { return 0; }
    cIHBWin* GetTargetWindow() override { return nullptr; }
    bool DoLink(const cIHBString&) override { return true; }
    bool ExecuteTask() override { return false; }
    bool ShowHintsForUsers() override { return true; }
    bool EndTask() override { return false; }
    bool drawDecals(int32, int32, int32, int32) override { return true; }
    int32 GetExtraData() override { return 0; }
    uint32 GetCatalogButtonItemID() override { return 0; }
    int32 GetWhichFunction() override { return kKindNone; }
    bool handleButtons(uint32) override { return false; }
    int32 GetZoomLevel() override { return 0; }
    int32 GetWindowOffsetX() override { return 0; }
    int32 GetWindowOffsetY() override { return 0; }
    bool IsEdgeScrollingAllowed() override { return true; }
    bool TriggerFire(const VQMRect<int>&) override { return false; }
    bool checkGridDataJobFinished(int32, int32) override { return true; }

private:
    cJXString mEmpty;
};
