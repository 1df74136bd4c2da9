#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cVQMLotConfiguration;
class cVQMLotEditorDialog;
class cVQMWinLotConfigurationEditor;

// The dialog of the growth settings of the edited lot: the zone types,
// wealths and purposes it suits, its slope limits, its growth stage and the
// sides that need a road; it also shows whether the lot suits water.
class cVQMLotCompatibilitiesDialog
{
public:
    static constexpr uint32 kLayout = 0xE9263D4D;
    static constexpr uint32 kWindow = 0xE9264B49;
    static constexpr uint32 kWaterBox = 0x294053DB;
    static constexpr uint32 kSlopeBeforeFoundationSpinner = 0x294053DA;
    static constexpr uint32 kMaximumSlopeSpinner = 0xE9B98665;
    static constexpr uint32 kMinimumSlopeSpinner = 0xE9B98666;
    static constexpr uint32 kGrowthStageSpinner = 0xC9B981C9;
    static constexpr uint32 kZoneGrid = 0x49405340;
    static constexpr uint32 kWealthGrid = 0x49405342;
    static constexpr uint32 kPurposeGrid = 0x49405343;
    static constexpr uint32 kFirstRoadBox = 0xCA4A929A;
    static constexpr int kRoadSides = 4;

    explicit cVQMLotCompatibilitiesDialog(cVQMWinLotConfigurationEditor& editor) : mEditor(editor) {}

    // True when it ended with OK and the lot took the settings.
    bool Run();

private:
    void Fill(cVQMLotEditorDialog& dialog, cVQMLotConfiguration& lot);
    void Apply(cVQMLotEditorDialog& dialog, cVQMLotConfiguration& lot);
    void FillSlopes(cVQMLotEditorDialog& dialog, const cVQMLotConfiguration& lot);
    void ApplySlopes(cVQMLotEditorDialog& dialog, cVQMLotConfiguration& lot);

    cVQMWinLotConfigurationEditor& mEditor;
    // What the slope spinners showed, so that an untouched one keeps the
    // lot's fraction of a degree.
    int mShownSlopes[3] = {0, 0, 0};
};
