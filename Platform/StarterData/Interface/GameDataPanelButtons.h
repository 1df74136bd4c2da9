#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Interface/GameDataButtonFaces.h"

#include <span>
#include <string>

// The buttons of the city view's control panel, of its five panels and of
// the menus their buttons open, by the IDs the view dispatches on. Each has
// a caption and a tool tip in the starter texts, and a face of its own.
namespace GameDataFolder
{
// The texts of the buttons, at the button's ID as instance. A text is
// looked up first in its group plus the language's number, so the two
// groups lie far apart.
constexpr uint32 kButtonCaptionGroup = 0x0D47B0C0;
constexpr uint32 kButtonTipGroup = 0x0D47B1C0;
// The buttons' faces, at the button's ID as instance.
constexpr uint32 kButtonFaceGroup = 0x0D47B0C2;

struct sPanelButton
{
    uint32 id;
    const char* caption;
    const char* tip;
    // The view's command the button runs, whose keys the tip names; 0 for
    // none.
    uint32 command;
    eGlyph glyph;
    uint32 glyphRGB;
    // A button whose feature comes in a later version stands greyed, and
    // its tip says so.
    bool later = false;
};

// A panel or a menu: a column of buttons.
struct sButtonColumn
{
    uint32 layout;
    uint32 windowID;
    // A menu opens beside the button that opens it; a panel sits at the
    // view's top left.
    bool menu;
    std::span<const sPanelButton> buttons;
};

// The control panel's tab buttons, then the row of its small buttons.
std::span<const sPanelButton> ControlPanelTabs();
std::span<const sPanelButton> ControlPanelTools();
// The panels (god, mayor, resident, options, god of an established city)
// and the menus.
std::span<const sButtonColumn> ButtonColumns();
// The tip with the keys that do the same ("Bulldoze (B)"); a greyed
// button's tip names no keys.
std::string ButtonTip(const sPanelButton& button);
} // namespace GameDataFolder
