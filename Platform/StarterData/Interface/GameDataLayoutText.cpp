/*
 * Formats numbers, areas, colours and resource names as layout tags need them, and joins them into
 * whole tags for the callers that build layouts.
 */
#include "Platform/StarterData/Interface/GameDataLayoutText.h"

#include <cstdio>

namespace GameDataFolder
{
std::string Hex(uint32 value)
{
    // Eight digits, the prefix and the closing zero need 11 characters. Short values are not
    // padded: 26 gives "0x1A".
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", unsigned(value));
    return text;
}

std::string Area(const cJXRect& area)
{
    return "area=(" + std::to_string(area.left) + "," + std::to_string(area.top) + "," +
           std::to_string(area.right) + "," + std::to_string(area.bottom) + ")";
}

std::string Colour(uint32 rgb)
{
    // The top byte is ignored: 0xFFFFFF gives "(255,255,255)".
    return "(" + std::to_string(rgb >> 16 & 0xFF) + "," + std::to_string(rgb >> 8 & 0xFF) + "," +
           std::to_string(rgb & 0xFF) + ")";
}

std::string ResourceRef(uint32 group, uint32 instance)
{
    // Dropping two characters removes the "0x" that Hex puts first.
    return "{" + Hex(group).substr(2) + "," + Hex(instance).substr(2) + "}";
}

std::string SeeThroughText()
{
    return "opaque=no winflag_pbuff=no";
}

std::string LegacyTag(const char* kind, uint32 id, const cJXRect& area, const std::string& rest)
{
    return std::string("<LEGACY clsid=") + kind + " id=" + Hex(id) + " " + Area(area) + rest + ">\n";
}

std::string StandardButton(uint32 id, const cJXRect& area, const char* caption, const std::string& rest)
{
    return LegacyTag("HBWinBtn", id, area,
                     std::string(" style=standard caption=\"") + caption + "\" autosize=no" + rest);
}
} // namespace GameDataFolder
