/*
 * Stores the query tool's fixed wording as text resources, to be found by type, group and
 * instance. A table pairs an instance number with a phrase, and WriteQueryTexts walks it from top
 * to bottom and hands each row to the package writer. The type and group are the same for the
 * whole table, so the instance alone tells one phrase from another.
 */
#include "Platform/StarterData/Interface/GameDataQueryTexts.h"

#include "VQMLib/Utility/VQMLoadString.h"

namespace GameDataFolder
{
namespace
{
constexpr uint32 kQueryTextGroup = 0xEA5524EB;

struct sQueryText
{
    // The row's identity in the package. Two rows may share a phrase, as both entries for "Medium"
    // do, but a repeated instance would give two texts one key.
    uint32 instance;
    const char* text;
};

constexpr sQueryText kQueryTexts[] = {
    // A rating's three degrees; commutes by their length.
    {0x4A5FE266, "Low"},
    {0x0A5FE260, "Medium"},
    {0xAA5FE249, "High"},
    {0xAA71FAE3, "Short"},
    {0x6A71FADC, "Medium"},
    {0x0A71FAD3, "Long"},
    {0xCA5D4F33, "Yes"},
    {0x6A5D4F37, "No"},
    // Why a building stands empty, by its lot's reason.
    {0xCC06A5DE, "Empty: nobody wants to live or work here"},
    {0xCC06A5DF, "Empty: no power"},
    {0xCC06A5E0, "Empty: no water"},
    {0xCC06A5E1, "Empty: the commute is too long"},
    {0xCC06A5E2, "Empty: the city wants no more of it"},
    // Network pieces.
    {0x6A5589D4, "Road"},
    {0x4A5589F3, "Rail"},
    {0xAA5589FB, "Highway"},
    {0x8A558A04, "Street"},
    {0x0A558A0A, "Water pipe"},
    {0x8A558A10, "Subway"},
    {0x8B8C5CD0, "Avenue"},
    {0x8B8C5CBD, "Elevated rail"},
    {0x0BE09CA2, "Monorail"},
    {0x4BD9FDD8, "One-way road"},
    {0xCBE09C9B, "Dirt road"},
    {0x2BE09C9E, "Ground highway"},
    // Travellers by how they go, and a piece nobody passes.
    {0x2B8B39FE, "On foot"},
    {0x2B8B3A10, "Cars"},
    {0x8B8B3A1A, "Buses"},
    {0xAB8B3A26, "Passenger trains"},
    {0x4B8B4693, "Passenger trains"},
    {0x8B8B3AB4, "Freight trucks"},
    {0xCB8C5C08, "Freight trains"},
    {0xAB8B3A4A, "Subway trains"},
    {0x2BC7E0D2, "Elevated trains"},
    {0xCC05A60F, "Monorail trains"},
    {0x2BAAB5C0, "No traffic"},
    // Land by its zone.
    {0x6A5BBCA6, "Zoned land"},
    {0xAA5BBDE4, "Unzoned land"},
    {0x2A5BBE85, "A placed building's lot"},
    {0x0A5BBDEF, "Residential, low density"},
    {0xAA5BBE08, "Residential, medium density"},
    {0x8A5BBE12, "Residential, high density"},
    {0x6A5BBE1F, "Commercial, low density"},
    {0x6A5BBE29, "Commercial, medium density"},
    {0xAA5BBE33, "Commercial, high density"},
    {0x0A5BBE3C, "Agriculture"},
    {0xCA5BBE4A, "Industrial, medium density"},
    {0x0A5BBE51, "Industrial, high density"},
    {0x6A5BBE61, "Military"},
    {0xAA5BBE69, "Airport"},
    {0x2A5BBE6F, "Seaport"},
    {0xCA5BBE78, "Spaceport"},
    {0x2A5BBE80, "Landfill"},
};
} // namespace

// Returns true only when the package took the whole table. At the first refusal it stops with
// error set, and it does not take back the rows already handed over.
bool WriteQueryTexts(cPackageWriter& package, std::string& error)
{
    for (const sQueryText& each : kQueryTexts)
        if (!package.Text({kVQMTextResourceType, kQueryTextGroup, each.instance}, each.text))
            return error = "cannot write a query text", false;
    return true;
}
} // namespace GameDataFolder
