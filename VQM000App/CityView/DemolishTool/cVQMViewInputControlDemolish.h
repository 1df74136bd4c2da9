#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector4.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/VQMRect.h"

#include <array>
#include <climits>
#include <memory>
#include <optional>

class cIVQMBudgetSimulator;
class cIVQMCity;
class cIVQMDemolition;
class cIVQMLot;
class cIVQMLotDeveloper;
class cIVQMLotManager;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cVQMDemolishableOccupantFilter;
class VQMMarkedCellView;

// The bulldozer: hovering selects the lot or object under the cursor, a drag
// selects a rectangle widened to whole lots, and the release demolishes the
// selection through the city's demolition service and charges its price.
// The selection's cells are drawn by a marked-cell overlay, in one colour
// pair when they can be demolished and another when they cannot.
class cVQMViewInputControlDemolish : public cVQMViewInputControl
{
public:
    static constexpr uint32 kToolID = 0x46DDB5F1;
    static constexpr uint32 kCursorID = 0xE1855ADC;
    static constexpr uint32 kEscapeKey = 27;
    static constexpr int kDemolishHighlight = 5;
    static constexpr uint32 kPlayerFlags = 1;
    static constexpr int32 kPressSound = int32(0xCA5C328B);
    static constexpr int32 kRefusedAreaSound = int32(0xAA62C9D5);
    static constexpr int32 kGrownAreaSound = int32(0x0A5C32AB);
    static constexpr int32 kFreeDemolitionSound = int32(0x8A5EC5B8);
    static constexpr int32 kRefusedReleaseSound = int32(0x495A6D86);
    static constexpr int kOverlayStage = 5;
    static constexpr unsigned kOverlayPriority = 1000;
    // The draw context's highlight colours that show a selection and its
    // parts hidden behind the scene: translucent green over dark green when
    // it can be demolished, translucent red over dark red when it cannot.
    static constexpr int kDemolishableColor = 9;
    static constexpr int kDemolishableHiddenColor = 7;
    static constexpr int kRefusedColor = 10;
    static constexpr int kRefusedHiddenColor = 8;

    cVQMViewInputControlDemolish();

    bool Init() override;
    bool Shutdown() override;
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;
    // Cancels a drag; the tool stays.
    void EndInput() override;

    void ClearSelectedRegion();
    bool DoCellPick(int x, int y, VQMPoint<int>& cell);
    bool DoLotPick(int x, int y, VQMRect<int>& cells);
    void UpdateSelectedRegion();
    // occupant receives a reference, or null.
    bool PickDemolishableOccupant(int x, int y, cIVQMOccupant** occupant);

    // The selection, or null between selections.
    const VQMCellRegion<int>* GetSelectedRegion() const { return mpRegion.get(); }
    bool IsSelectionDemolishable() const { return mbDemolishable; }
    int64 GetSelectionCost() const { return mCost; }
    bool IsDragging() const { return mbDragging; }
    cIVQMOccupant* GetHighlightedOccupant() const { return mpHighlighted; }
    // Null outside Init and Shutdown.
    const VQMMarkedCellView* GetOverlay() const { return mpOverlay; }

protected:
    ~cVQMViewInputControlDemolish() override;

private:
    static constexpr int kNoCell = INT_MIN;

    bool IsDrag() const { return !(mStartCell == mCurrentCell); }
    bool PassesViewFilter(cIVQMLot* lot);
    bool PickedRectangle(const float* position, VQMRect<int>& cells);
    void SelectDraggedArea();
    bool TryDemolition(bool commit, int x, int y);
    void RestoreHighlight();
    void HighlightPointedOccupant();
    cIVQMOccupant* FirstNetworkPieceAt(int x, int z);
    void PlaySizeChangeSound();
    void FinishDemolition(int x, int y);
    void ReleaseServices();
    void CreateOverlay();
    void RemoveOverlay();
    void ReadSelectionColors();
    void ShowSelectionCells();

    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudget;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMDemolition> mpDemolition;
    cJXAutoRefCount<cIVQMLotDeveloper> mpLotDeveloper;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cVQMDemolishableOccupantFilter> mpFilter;

    bool mbDragging = false;
    VQMPoint<int> mStartCell{kNoCell, kNoCell};
    VQMPoint<int> mCurrentCell{kNoCell, kNoCell};
    VQMRect<int> mPickedLotCells;
    std::unique_ptr<VQMCellRegion<int>> mpRegion;
    int64 mLastCellCount = 0;
    bool mbDemolishable = true;
    int64 mCost = 0;
    cJXAutoRefCount<cIVQMOccupant> mpPicked;
    bool mbPickedSignpost = false;
    cJXAutoRefCount<cIVQMOccupant> mpHighlighted;
    int mHighlightedOld = 0;
    cJXAutoRefCount<VQMMarkedCellView> mpOverlay;
    // Demolishable, its hidden parts, refused, its hidden parts; none
    // without a renderer to read them from.
    std::optional<std::array<cQ3DVector4, 4>> mSelectionColors;
};
