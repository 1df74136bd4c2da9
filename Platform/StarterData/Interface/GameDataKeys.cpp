/*
 * Holds the city view's key bindings in one table and derives from it the accelerator texts and
 * the key names shown to players. A binding's line comes from BindingLine in both the full table
 * and the filtered one, so the view's and the application's tables cannot disagree about a key.
 * ShownKeysOf goes the other way, from a command to its keys. Since the derived texts follow the
 * table's order, moving a row also changes the order in which a command's keys are listed.
 */
#include "Platform/StarterData/Interface/GameDataKeys.h"

#include "Platform/StarterData/Interface/GameDataLayoutText.h"

#include <algorithm>

namespace GameDataFolder
{
namespace
{
// Held arrows scroll until they are let go; a modifier picks the zone's
// density: none low, Shift medium, Ctrl high.
constexpr sKeyBinding kKeyBindings[] = {
    {"left", "Left", "ScrollLeft", 0x6A935CD8, "scroll left"},
    {"left up", "", "ScrollLeftStop", 0x2A948275, ""},
    {"right", "Right", "ScrollRight", 0x6A935CE0, "scroll right"},
    {"right up", "", "ScrollRightStop", 0x2A94826E, ""},
    {"up", "Up", "ScrollUp", 0x6A935CDD, "scroll up"},
    {"up up", "", "ScrollUpStop", 0x2A948272, ""},
    {"down", "Down", "ScrollDown", 0x6A935CE2, "scroll down"},
    {"down up", "", "ScrollDownStop", 0x2A94826B, ""},
    {"=", "+", "ZoomIn", 0x6A935CB7, "zoom in"},
    {"shift =", "", "ZoomIn", 0x6A935CB7, ""},
    {"numpad+", "", "ZoomIn", 0x6A935CB7, ""},
    {"-", "-", "ZoomOut", 0x6A935CBA, "zoom out"},
    {",", ",", "RotateCW", 0x6A935CC9, "rotate the view left"},
    {".", ".", "RotateCCW", 0x6A935CCC, "rotate the view right"},
    {"1", "1", "SimSpeedSlow", 0x6A935CB0, "slow speed"},
    {"2", "2", "SimSpeedMedium", 0x6A935CB2, "medium speed"},
    {"3", "3", "SimSpeedFast", 0x6A935CB5, "fast speed"},
    {"0", "0", "SimSpeedPause", 0x6A935CAD, "pause or go on"},
    {"space", "Space", "SimSpeedPause", 0x6A935CAD, "pause or go on"},
    {"b", "B", "DemolishTool", 0x6A935D36, "bulldozer"},
    {"r", "R", "ZoneLowResidentialTool", 0x6A935CF7, "residential zone, low density"},
    {"shift r", "Shift+R", "ZoneMediumResidentialTool", 0x6A935D0B, "residential zone, medium density"},
    {"control r", "Ctrl+R", "ZoneHighResidentialTool", 0x6A935D0E, "residential zone, high density"},
    {"c", "C", "ZoneLowCommercialTool", 0x6A935D11, "commercial zone, low density"},
    {"shift c", "Shift+C", "ZoneMediumCommercialTool", 0x6A935D17, "commercial zone, medium density"},
    {"control c", "Ctrl+C", "ZoneHighCommercialTool", 0x6A935D1A, "commercial zone, high density"},
    {"i", "I", "ZoneAgriculturalTool", 0x6A935D1D, "industrial zone, low density (farms)"},
    {"shift i", "Shift+I", "ZoneMediumIndustrialTool", 0x6A935D25, "industrial zone, medium density"},
    {"control i", "Ctrl+I", "ZoneHighIndustrialTool", 0x6A935D2B, "industrial zone, high density"},
    {"q", "Q", "QueryTool", 0x6A935CF3, "query tool"},
    {"control s", "Ctrl+S", "SaveCity", 0x6A935E36, "save the city"},
    {"control q", "Ctrl+Q", "QuitGame", 0x6A935E3C, "quit (asks whether to save)"},
    {"control g", "Ctrl+G", "QuitCity", 0x6A935E39, "go to the region (asks whether to save)"},
    {"control x", "Ctrl+X", "OpenCheatCodeDialog", 0x2A9496C9, "the box for cheats and console commands"},
    {"esc", "Escape", "Cancel", 0x6A935CF1, "end the tool, then close the open menu"},
    {"control p", "Ctrl+P", "OpenSnapshotDialog", 0x6A935E4B, "frame a snapshot"},
    {"shift p", "Shift+P", "OpenPhotoAlbumDialog", 0x6A935E45, "the snapshot album"},
    {"control shift a", "Ctrl+Shift+A", "AnimationRecorder", 0xCAB22C64, "the animation recorder"},
};
// The quit command, the same number as QuitGame in the table above. A number that no binding has
// would add no line and raise no error.
constexpr uint32 kAppKeyCommands[] = {0x6A935E3C};

std::string BindingLine(const sKeyBinding& binding)
{
    // Gives for example "control s = 0x6A935E36 ; SaveCity". The name after the semicolon is there
    // for a reader, as in the heading line; the number is what names the command.
    return std::string(binding.accelerator) + " = " + Hex(binding.command) + " ; " + binding.commandName +
           "\n";
}
} // namespace

std::span<const sKeyBinding> KeyBindings()
{
    // The span points into a constant table that lives as long as the program, so callers may keep
    // it.
    return kKeyBindings;
}

std::string KeyAcceleratorText()
{
    std::string text = "; The city view's keys: key = command\n";
    for (const sKeyBinding& binding : kKeyBindings)
        text += BindingLine(binding);
    return text;
}

// Picks out of the table the bindings whose command is listed. The lines come in the table's
// order, not in that of the list, and a command with several keys gives several lines. An empty
// list leaves only the heading.
std::string KeyAcceleratorText(const char* heading, std::span<const uint32> commands)
{
    std::string text = std::string("; ") + heading + ": key = command\n";
    for (const sKeyBinding& binding : kKeyBindings)
        if (std::find(commands.begin(), commands.end(), binding.command) != commands.end())
            text += BindingLine(binding);
    return text;
}

std::string AppKeyAcceleratorText()
{
    // With the one command listed this gives the heading and the line for "control q".
    return KeyAcceleratorText("The keys of every screen", kAppKeyCommands);
}

std::string ShownKeysOf(uint32 command)
{
    std::string keys;
    // Rows with an empty shown text are passed over, so "shift =" and "numpad+" do not appear and
    // ZoomIn gives just "+". SimSpeedPause has two shown keys and gives "0, Space". The test reads
    // the first character, so shown must be an empty string and not null.
    for (const sKeyBinding& binding : kKeyBindings)
        if (binding.command == command && *binding.shown)
            keys += (keys.empty() ? "" : ", ") + std::string(binding.shown);
    return keys;
}
} // namespace GameDataFolder
