#pragma once
#include "VQM000App/TerrainView/cITRNTerrainView.h"

// A terrain view that picks nothing and draws nothing, for stand-ins that
// answer the interface but need only a part of it.
class cNullTRNTerrainView : public cITRNTerrainView
{
public:
    // A miss leaves the float output unwritten, so callers may read it only after a true result.
    bool Pick(const cQ3DVector3&, const cQ3DVector3&, VQMDrawContext*, float*, bool) override
    {
        return false;
    }
    // The MarkSelected overloads agree on false, so a caller gets the same refusal for a list, a
    // rectangle or a single cell. The non-const list and rectangle come back unchanged.
    bool MarkSelected(std::vector<VQMPoint<int>>&, cITRNTerrain::eHilightColorType, bool) override
    {
        return false;
    }
    bool MarkSelected(VQMRect<int>&, cITRNTerrain::eHilightColorType, bool) override { return false; }
    bool MarkSelected(const VQMPoint<int>&, cITRNTerrain::eHilightColorType, bool) override { return false; }
    bool MarkSelected(const VQMPoint<int>&, const cHBPersistResourceKey&, uint8, bool,
                      cITRNTerrain::eHilightColorType, uint8, bool) override
    {
        return false;
    }
    bool MarkSelected(const VQMPoint<int>&, const cHBPersistResourceKey&, uint8, bool, uint32,
                      cGDCombiner::tOp, bool) override
    {
        return false;
    }
    void ClearCurrentSelections() override {}
    bool SetAutomaticCellCursorUpdateStatus(bool) override { return false; }
    bool IsWaterGlareEnabled() const override { return false; }
    void SetWaterGlareStatus(bool) override {}
    void SetLightingUpdateRect(const VQMRect<int>*) override {}
    void DrawTerrainQuad(VQMDrawContext*, uint32, uint32) override {}
    void DrawTexturedTerrainQuad(cIVQMDrawContext*, uint32, uint32, cQ3DVector2*, float, bool) override {}
    void LevelCell(int, int, float) override {}
    void RemoveCellLevelling(int, int) override {}
    // Null for whichever manager type is asked for; code that places overlays must check the
    // result or be given an override.
    cITRNOverlayManager* GetOverlayManager(tOverlayManagerType) const override { return nullptr; }
    bool HandleCheatCommand(cJXCmdLine&) override { return false; }
    // Does not follow SetDisplayGridFlag, which discards its argument.
    bool GetDisplayGridFlag() const override { return false; }
    void SetDisplayGridFlag(bool) override {}
};
