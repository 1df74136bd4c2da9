#pragma once
#include "HBFrame/Jaxell/cJXRect.h"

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

// Where slot 0's empty-slot button lies inside the residents' panel, and the
// panel's place in the view.
cJXRect ResidentSlotButtonArea(int32 slot, int32 top);
} // namespace GameDataFolder
