#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "VQM000App/Indicators/cIVQMWinRCI.h"

// The demand bar. Its extent blends a logarithmic and a linear fraction of
// the group's range, so that small demands still show and a demand at its
// limit fills the half-length.
class cVQMWinRCI : public cIVQMWinRCI, public cHBWin, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0xC7A0E17E;
    // A demand's value was recomputed; data 1 is its ID.
    static constexpr uint32 kDemandChangedMessage = 0x426840A0;
    static constexpr uint32 kActiveDemandOffset = 0x20000;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBWin* AsIHBWin() override { return this; }
    void SetColor(uint32 color) override { mColor = color; }
    void SetDemandType(uint32* ids, int32 count) override;

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    using cHBWin::DoMessage;
    bool HBPaint() override;
    // A click on the bar reports it to its notification target as a
    // button's click does: the view opens the graph of demand.
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseExit(cIHBWin* to) override;

    // Sums the group's active demand again; true when a sum changed. Without
    // the demand simulator the sums stay.
    bool RethinkBar();

    // The filled part of a w x h window for the value and its group's range,
    // relative to the window's top-left; false when nothing is drawn (no
    // value, or a limit whose logarithm cannot scale it).
    static bool ComputeBarRect(int32 width, int32 height, int32 value, int32 minimum, int32 maximum,
                               cJXRect& out);

    int32 GetMinimum() const { return mMinimum; }
    int32 GetMaximum() const { return mMaximum; }
    int32 GetValue() const { return mValue; }

protected:
    ~cVQMWinRCI() override;

private:
    void Subscribe(bool on);

    uint32 mDemandIDs[kMaxDemandTypes] = {};
    int32 mCount = 0;
    int32 mMinimum = 0;
    int32 mMaximum = 0;
    int32 mValue = 0;
    uint32 mColor = 0;
    bool mbSubscribed = false;
    bool mbPressed = false;
};
