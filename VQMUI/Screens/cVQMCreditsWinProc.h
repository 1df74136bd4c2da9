#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Dialogs/cVQMModalDialogWinProc.h"

#include <array>

class cIHBWinHTML;

// The credits: a text resource written in HTML, shown in an HTML view that
// takes the place of the layout's placeholder. Modal until its close button.
class cVQMCreditsWinProc : public cVQMModalDialogWinProc
{
public:
    static constexpr uint32 kLayoutInstance = 0xCA551016;
    static constexpr uint32 kWindowID = 0x0A592004;
    static constexpr uint32 kPlaceholder = 0x0A5D0E13;
    static constexpr uint32 kCloseButton = 0xEA59207D;
    static constexpr uint32 kTextGroup = 0x8A4924F3;
    static constexpr uint32 kTextInstance = 0x4A5D648F;
    static constexpr std::array<uint32, 7> kTextSizes{8, 10, 12, 16, 19, 24, 48};
    static constexpr uint8 kFillRed = 200, kFillGreen = 220, kFillBlue = 220;

    cVQMCreditsWinProc();
    bool Shutdown() override;

    cIHBWinHTML* GetHTMLView() const { return mpHTMLView; }

protected:
    ~cVQMCreditsWinProc() override = default;

    void PrepareDialog() override;
    // The credits keep the size their layout gives them.
    bool FillsParent() const override { return false; }
    bool IsDialogControl(uint32 id) const override { return id == kCloseButton; }
    void HandleControlMessage(uint32 id) override;

private:
    cJXAutoRefCount<cIHBWinHTML> mpHTMLView;
};
