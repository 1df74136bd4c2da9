#pragma once
#include "VQM000App/RegionDialogs/cVQMDialogWinProcBase.h"

// Lists the nation's regions by name, sorted, the active one selected; OK
// ends with the chosen region's index, Cancel with -1.
class cVQMLoadRegionDialog : public cVQMDialogWinProcBase
{
public:
    static constexpr uint32 kLayout = 0x8A5AB1CC;
    static constexpr uint32 kWindowID = 0x4A5BA0E7;
    static constexpr uint32 kRegionList = 0x1000;

    cVQMLoadRegionDialog() : cVQMDialogWinProcBase(kLayout, kWindowID, kRegionList) {}

    void HBOnAttach() override;
    void HBOnCancel() override;
    void HBOnOK() override;

private:
    ~cVQMLoadRegionDialog() override = default;
};
