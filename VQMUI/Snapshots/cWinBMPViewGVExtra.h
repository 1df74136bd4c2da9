#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQMUI/Snapshots/cWinBMPView.h"

// The picture view of the snapshot album: a small and a large state with an
// area each, switched by a double click; each switch is reported to the
// notification target.
class cWinBMPViewGVExtra : public cWinBMPView
{
public:
    // (view ID, small state, 0).
    static constexpr uint32 kStateChangedMessage = 0x9127484A;
    static constexpr uint32 kDoubleClickMs = 500;
    static constexpr uint32 kScrollLockKey = 145;

    cWinBMPViewGVExtra();
    cWinBMPViewGVExtra(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    bool DoMessage(cHBMessage& message) override { return cWinBMPView::DoMessage(message); }
    bool Init() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;

    bool SetSizeInOut(bool small);
    void SetShouldFitImageAtSizeIn(bool fit);
    bool GetShouldFitImageAtSizeIn() const { return mbFitAtSmallSize; }
    bool IsSmall() const { return mbSmall; }
    void SetSmallArea(const cJXRect& area) { mSmallArea = area; }
    void SetLargeArea(const cJXRect& area) { mLargeArea = area; }

protected:
    ~cWinBMPViewGVExtra() override = default;

private:
    bool FitInState(bool small) const;

    bool mbFitAtSmallSize = false;
    bool mbSmall = true;
    cJXRect mSmallArea{0, 0, 16, 16};
    cJXRect mLargeArea{0, 0, 32, 32};
    cJXTimer mDoubleClickTimer;
};
