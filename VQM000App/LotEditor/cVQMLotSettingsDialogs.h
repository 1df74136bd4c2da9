#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cVQMLotEditorNameLookups;
class cVQMWinLotConfigurationEditor;
struct cVQMLotConfigurationObject;

// The lot editor's small settings dialogs: the slope the preview stands
// on, a network node's path, the lot's name, its size and its retaining
// walls. Each changes nothing unless it ends with OK.
class cVQMLotSettingsDialogs
{
public:
    // The one-line text dialog the slope, path and name share.
    static constexpr uint32 kTextLayout = 0xE9263D4C;
    static constexpr uint32 kTextWindow = 0xC9264BE2;
    static constexpr uint32 kTextEditor = 0x89264D48;
    static constexpr uint32 kSizeLayout = 0xE9263DE5;
    static constexpr uint32 kSizeWindow = 0x8926EEBE;
    static constexpr uint32 kWidthCombo = 0x0926ECD9;
    static constexpr uint32 kDepthCombo = 0xE926ED2E;
    static constexpr uint32 kWallLayout = 0xE9263D4E;
    static constexpr uint32 kWallWindow = 0xA9264C0E;
    static constexpr uint32 kWallGrid = 0xE9264E71;
    // Steeper previews are refused.
    static constexpr uint32 kSteepestSlope = 80;

    explicit cVQMLotSettingsDialogs(cVQMWinLotConfigurationEditor& editor) : mEditor(editor) {}

    bool DoSet3DViewSlopeUI();
    bool DoSetNetworkNodePathUI(cVQMLotConfigurationObject& node);
    bool DoSetLotNameUI();
    bool DoSetLotSizeUI();
    bool DoSetRetainingWallUI(const cVQMLotEditorNameLookups& names);

    // Applies a typed slope: false, with the message shown, when the lot
    // refuses it.
    bool ApplySlope(uint32 degrees);

private:
    cVQMWinLotConfigurationEditor& mEditor;
};
