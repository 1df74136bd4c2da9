#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Indicators/cIVQMWinTrendBar.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

// The trend bar. A new value sets the target and the glide's speed; each new
// day moves the shown position a hundredth of that change toward it, so the
// bar covers the distance in about a hundred days.
class cVQMWinTrendBar : public cIVQMWinTrendBar, public cHBWin, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0xAA5C2F86;
    // A history value was recorded: data 1 the key, data 2 the value.
    static constexpr uint32 kHistoryRecordedMessage = 0x89EFA536;
    static constexpr uint32 kNewDayMessage = 0x66956814;
    static constexpr float kDailyStep = 0.01f;
    static constexpr int32 kArrowCells = 6;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBWin* AsIHBWin() override { return this; }
    void SetArtwork(cIHBBuffer* bar, cIHBBuffer* arrows) override;
    void SetDataSource(uint32 key, float minimum, float maximum) override;
    void SetDataSource(uint32 key, const cVQMResponseCurve& curve) override;

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    using cHBWin::DoMessage;
    bool HBPaint() override;

    void UpdateValue(float value);
    void UpdateTrend(float value);
    void InterpolateValue(float fraction);

    // How many up and down arrows a change shows, 0 to 3.
    static int32 UpArrows(float delta);
    static int32 DownArrows(float delta);

    float GetCurrent() const { return mCurrent; }
    float GetTarget() const { return mTarget; }
    float GetDelta() const { return mDelta; }

protected:
    ~cVQMWinTrendBar() override;
    // Today's value of the series from the city's history; false without one.
    virtual bool ReadTodaysValue(float& value);

private:
    void Subscribe(bool on);
    // The curve's position for a value, kept within 0 to 1.
    float Position(float value) const;
    void RedrawWhenVisible();
    void DrawArrows(cIHBBuffer* target, const cJXRect& area, int32 down, int32 up);
    void DrawColour(cIHBBuffer* target, const cJXRect& area);

    uint32 mHistoryKey = 0;
    float mCurrent = 0.0f;
    float mTarget = 0.0f;
    float mDelta = 0.0f;
    cJXAutoRefCount<cIHBBuffer> mpBarImage;
    cJXAutoRefCount<cIHBBuffer> mpArrowImage;
    cVQMResponseCurve mCurve;
    bool mbSubscribed = false;
};
