#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <string>

// The keys of the city view: every binding of its key accelerator table,
// the one list that the table, the panel's tool tips and the key table of
// the README are made from.
namespace GameDataFolder
{
// The city view's key accelerator table in the default text group.
constexpr uint32 kKeyAcceleratorType = 0xA2E3D533;
constexpr uint32 kViewKeyAcceleratorInstance = 0x6A9362EF;
// The application's own table, for the keys that no screen took.
constexpr uint32 kAppKeyAcceleratorInstance = 0x6A9362F1;

struct sKeyBinding
{
    // The key in the table's words ("control s", "left up" for the release
    // of the left arrow).
    const char* accelerator;
    // The key as a player reads it ("Ctrl+S"); empty for a binding that is
    // no key of its own, such as a release.
    const char* shown;
    // The view's command, by its name and ID.
    const char* commandName;
    uint32 command;
    // What the key does, for the README's table; empty where shown is.
    const char* does;
};

std::span<const sKeyBinding> KeyBindings();
// The view's key accelerator table, one binding a line.
std::string KeyAcceleratorText();
// The bindings of the listed commands, one a line, under the heading.
std::string KeyAcceleratorText(const char* heading, std::span<const uint32> commands);
// The application's table: quitting, wherever the focus is.
std::string AppKeyAcceleratorText();
// The keys that run the command as a player reads them ("0, Space"); empty
// for a command without a key.
std::string ShownKeysOf(uint32 command);
} // namespace GameDataFolder
