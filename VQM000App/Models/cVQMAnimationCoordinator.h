#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMRect.h"

#include <unordered_map>
#include <vector>

class cIVQMAnimationTickManager;
class cIVQMBudgetSimulator;
class cIVQMLotManager;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cIVQMPowerSimulator;
class cVQMAnimatableOccupantFilter;
class cVQMVisibleAnimatableOccupantFilter;

// Decides which shown occupants with animated models get animation ticks:
// only with animation allowed by the graphic detail, at zoom 2 or closer, on
// screen, and, where their data asks, powered and funded well enough. The
// occupants are kept in a grid of 256 m squares so that a scroll, a zoom or a
// local power or funding change decides again only the squares it touches.
// The model maker owns it and tells it which occupants are shown. Main
// thread only.
class cVQMAnimationCoordinator : public cIHBMessageTarget2
{
public:
    static constexpr float kSquareMetres = 256.0f;
    static constexpr int32 kCellsPerSquare = 16;
    static constexpr int32 kMinimumZoom = 2;
    // Every tick.
    static constexpr uint32 kTickPriority = 192;

    // Presence: the occupant animates only while powered.
    static constexpr uint32 kNeedsPowerToAnimateProperty = 0xEA5393ED;
    // A budget purpose and the funding percentage below which it stops.
    static constexpr uint32 kFundingToAnimateProperty = 0x8A5F88E3;

    static constexpr uint32 kMsgPoweredLotsChanged = 0x8A07AE00;
    static constexpr uint32 kMsgOccupantFundingChanged = 0x6A5FD3FD;
    static constexpr uint32 kMsgPreferencesChanged = 0x231BBF91;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79612;
    static constexpr uint32 kMsgViewZoomedOrRotated = 0xA6B79602;

    cVQMAnimationCoordinator();
    ~cVQMAnimationCoordinator() override;
    cVQMAnimationCoordinator(const cVQMAnimationCoordinator&) = delete;
    cVQMAnimationCoordinator& operator=(const cVQMAnimationCoordinator&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Needs the city, the view utilities and message server 2.
    bool Init();
    // Also takes every occupant it registered off the tick manager.
    bool Shutdown();

    // An occupant was shown (include) or hidden, or was given models.
    void SetOccupantAnimation(cIVQMOccupant* occupant, bool include);
    bool DoMessage(cIHBMessage2* message) override;

    int32 GetTrackedCount() const { return mTrackedCount; }
    int32 GetGridSide() const { return mGridSide; }
    const VQMRect<int>& GetVisibleSquares() const { return mVisibleRect; }
    // The grid square of a position in metres, clamped into the grid.
    void GetOccupantSetCell(const float* position, int32& x, int32& z) const;
    // Metres, and city cells, to grid squares, clamped into the grid.
    VQMRect<int> RectToOccupantSetRect(const VQMRect<float>& metres) const;
    VQMRect<int> CityCellRectToOccupantSetRect(const VQMRect<int>& cells) const;

private:
    using OccupantSet = std::unordered_map<cIVQMOccupant*, cJXAutoRefCount<cIVQMOccupant>>;

    void Subscribe(bool subscribe);
    VQMRect<int> ClampToGrid(VQMRect<int> squares) const;
    VQMRect<int> ComputeVisibleOccupantSetRect() const;
    int32 ReadViewZoom() const;
    OccupantSet& SetAt(int32 x, int32 z) { return mGrid[size_t(z) * size_t(mGridSide) + size_t(x)]; }

    bool Animate(cIVQMOccupant* occupant, int32 x, int32 z);
    bool ShouldAnimate(cIVQMOccupant* occupant);
    bool RequiresFundingToAnimate(cIVQMOccupant* occupant, uint32& purpose, uint32& minimumPercent) const;
    float GetActualFundingForOccupant(cIVQMOccupant* occupant, uint32 purpose);
    void AddToTickManager(cIVQMOccupant* occupant, bool on);
    void DecideAgain(cIVQMOccupant* occupant, bool decision);
    void UpdateSquare(int32 x, int32 z);

    void UpdateAnimatableOccupants(const VQMRect<int>& squares);
    void UpdateAllAnimatableOccupants();
    void UpdateVisibleOccupantSetRect();
    void EvaluatePreferences();
    void UnregisterAll();

    void OnFundingChanged(cIHBMessage2* message);
    void OnPoweredLotsChanged(cIHBMessage2* message);
    void OnViewZoomedOrRotated(cIHBMessage2* message);

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMAnimationTickManager> mpTickManager;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cVQMAnimatableOccupantFilter> mpAnimatableFilter;
    cJXAutoRefCount<cVQMVisibleAnimatableOccupantFilter> mpVisibleAnimatableFilter;
    cJXAutoRefCount<cIVQMPowerSimulator> mpPowerSimulator;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    int32 mZoom = 4;
    VQMRect<int> mVisibleRect;
    int32 mGridSide = 0;
    std::vector<OccupantSet> mGrid;
    int32 mTrackedCount = 0;
    bool mbAnimationEnabled = true;
};
