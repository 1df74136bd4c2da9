#pragma once
#include "VQM000App/RegionDialogs/cVQMDialogWinProcBase.h"

class cIVQMNation;
class cJXString;

// Names a new region: the name laid out, made free with " 1", " 2", ...
// when a region already has it (whatever the case), and a choice of land or
// water ground. OK makes the region's folder and ends with its index;
// Cancel ends with -1.
class cVQMNewRegionDialog : public cVQMDialogWinProcBase
{
public:
    static constexpr uint32 kLayout = 0x8A5AB1CB;
    static constexpr uint32 kWindowID = 0xEA5BA0D1;
    static constexpr uint32 kNameEdit = 0x2000;
    static constexpr uint32 kLandButton = 0x1000;
    static constexpr uint32 kWaterButton = 0x1001;
    static constexpr uint32 kTextChanged = 0x9B1552D8;
    static constexpr uint32 kLongestName = 128;

    cVQMNewRegionDialog() : cVQMDialogWinProcBase(kLayout, kWindowID, kNameEdit) {}

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    void HBOnAttach() override;
    bool HBOnButtonActivate(uint32 controlID) override;
    void HBOnCancel() override;
    void HBOnOK() override;

    // Whether a region of the nation has the name, whatever the case.
    static bool NameConflicts(cIVQMNation& nation, const cJXString& name);
    // The base name, or it with the first free number after it.
    static cJXString FreeName(cIVQMNation& nation, const cJXString& base);
    void EnableControls();

private:
    ~cVQMNewRegionDialog() override = default;
};
