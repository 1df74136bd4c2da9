#pragma once
#include "VQM000App/RegionDialogs/cVQMDialogWinProcBase.h"

// Asks whether to delete the active region, whose name the question may
// carry as a token; OK ends with 1, Cancel with 0.
class cVQMDeleteRegionDialog : public cVQMDialogWinProcBase
{
public:
    static constexpr uint32 kLayout = 0x8A5AB1CE;
    static constexpr uint32 kWindowID = 0x6A5BA20C;
    static constexpr uint32 kQuestion = 0x1000;

    cVQMDeleteRegionDialog() : cVQMDialogWinProcBase(kLayout, kWindowID, 0) {}

    void HBOnAttach() override { TranslateTokensInCaption(kQuestion); }

private:
    ~cVQMDeleteRegionDialog() override = default;
};
