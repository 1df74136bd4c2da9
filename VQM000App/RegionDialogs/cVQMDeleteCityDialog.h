#pragma once
#include "VQM000App/RegionDialogs/cVQMDialogWinProcBase.h"

// Asks whether to delete the selected city; OK ends with 1, Cancel with 0.
class cVQMDeleteCityDialog : public cVQMDialogWinProcBase
{
public:
    static constexpr uint32 kLayout = 0x8A5AB1D0;
    static constexpr uint32 kWindowID = 0x8A5AB1D0;

    cVQMDeleteCityDialog() : cVQMDialogWinProcBase(kLayout, kWindowID, 0) {}

private:
    ~cVQMDeleteCityDialog() override = default;
};
