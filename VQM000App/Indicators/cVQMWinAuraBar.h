/*
 * Combines the general window with the aura bar interface, holding the value and the optional
 * image that painting reads.
 */
#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Indicators/cIVQMWinAuraBar.h"

// The aura bar; a region signpost's mayor-rating gauge is one.
class cVQMWinAuraBar : public cHBWin, public cIVQMWinAuraBar
{
public:
    static constexpr uint32 kCLSID = 0xAA5D16A9;

    bool QueryInterface(uint32 iid, void** out) override;
    // Both bases declare the reference counting, so one override serves the two interfaces with a
    // single count.
    uint32 AddRef() override;
    uint32 Release() override;

    void SetImage(cIHBBuffer* image) override;
    void SetValue(double value) override;
    double GetValue() override { return mValue; }

    bool HBPaint() override;

protected:
    ~cVQMWinAuraBar() override = default;

private:
    void PaintImageRow(cIHBBuffer* target, const cJXRect& area);
    void PaintProportion(cIHBBuffer* target, const cJXRect& area);

    // Until SetValue is called the bar shows the middle.
    double mValue = 0.5;
    cJXAutoRefCount<cIHBBuffer> mpImage;
};
