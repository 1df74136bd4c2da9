#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <cstddef>
#include <string>

// The residents' panel: the five slots below the panel's own buttons, and
// beside the panel the selected resident's window with its messages and
// statistics.
namespace GameDataFolder
{
// What a panel's column adds: windows inside it below its buttons, the
// height they take, and windows that lie beside it. Empty for every panel
// but the residents'.
struct sPanelExtras
{
    std::string children;
    int32 height = 0;
    std::string siblings;
};
sPanelExtras PanelExtras(uint32 panelWindowID, int32 top);
// The buttons among a panel's extra windows.
size_t PanelExtraButtonCount(uint32 panelWindowID);

// Where a slot's empty-slot button lies inside the residents' panel, whose
// slots begin at top.
cJXRect ResidentSlotButtonArea(int32 slot, int32 top);
// A slot's portrait inside the panel.
cJXRect ResidentPortraitArea(int32 slot, int32 top);
// A slot's name text inside the panel.
cJXRect ResidentNameTextArea(int32 slot, int32 top);
// The selected resident's window, in the view, and where its button of the
// given ID lies in it (empty for an ID it lacks).
cJXRect ResidentModeWindowArea();
cJXRect ResidentModeButtonArea(uint32 id);
// The text with the selected resident's name in its window.
cJXRect ResidentModeNameArea();
// The selected resident's statistics, in the view, and where the text of
// its figure of the given window ID lies in it (empty for an ID it lacks).
cJXRect ResidentStatisticsArea();
cJXRect ResidentStatisticArea(uint32 id);

// An empty slot's portrait: a face of one colour.
constexpr uint32 kResidentDefaultPortrait = 0x13F1525C;
constexpr uint32 kResidentDefaultPortraitRGB = 0x7F9FBF;
bool WriteResidentPanelPictures(cPackageWriter& package);
} // namespace GameDataFolder
