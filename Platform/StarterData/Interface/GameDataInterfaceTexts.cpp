/*
 * Writes a fixed table of short English texts into the package as text resources.
 * WriteInterfaceTexts walks the table once and makes each row's resource key from the common text
 * type and the row's group and instance. The texts are found by these numbers alone, so wording
 * can change freely while the numbers must stay.
 */
#include "Platform/StarterData/Interface/GameDataInterfaceTexts.h"

namespace GameDataFolder
{
namespace
{
// One text and the two numbers of its resource key; the type is the same for the whole table and
// is added when it is written.
struct sText
{
    uint32 group;
    uint32 instance;
    const char* text;
};

// Groups part the texts by where they are shown. An instance counts only together with its group.
constexpr uint32 kDialogTextGroup = 0x6A231EAA;
constexpr uint32 kNetworkFailureGroup = 0x2A592FD1;
constexpr uint32 kZoneMessageGroup = 0x0A419226;
constexpr uint32 kLoadingTipGroup = 0x4A5CB171;

// The order of the rows has no meaning, but a pair of group and instance must not appear twice. A
// %d holds the place of a number and has to survive any rewording. The network failures skip from
// 0xF0000008 to 0xF0000012, so their instances are spelled out and not counted up.
constexpr sText kTexts[] = {
    {kDialogTextGroup, 0xAA738C4E, "New City"},
    {kDialogTextGroup, 0xAA76563A, "Making a new city"},
    {kDialogTextGroup, 0xAA765647, "Loading"},
    {kDialogTextGroup, 0xCA81FF90, "Wiping the city"},
    {kLoadingTipGroup, 0x0A6DEB35, "Tip: zone homes near jobs to keep commutes short."},
    {kLoadingTipGroup, 0x0A6DEB36, "Tip: a road must reach every zone before it grows."},
    {kDialogTextGroup, 0x2A56CDA8, "Save the city"},
    {kDialogTextGroup, 0x2A56CD9B, "Save the city before closing it?"},
    {kDialogTextGroup, 0x2A56CE36, "The city was saved"},
    {kDialogTextGroup, 0x4A56CE71, "The city could not be saved"},
    {kDialogTextGroup, 0xAA666AFD, "Saving is off"},
    {kDialogTextGroup, 0xCA666B15, "This city cannot be saved now."},
    {kDialogTextGroup, 0xCA56CE8C, "Load a city"},
    {kDialogTextGroup, 0x4A56CEA6, "The city could not be loaded."},
    // Beside the dispatch tools' cursor: the units still at their stations.
    {kDialogTextGroup, 0x4A54ED13, "Units ready: %d"},
    {kNetworkFailureGroup, 0xF0000001, "Cannot start here"},
    {kNetworkFailureGroup, 0xF0000002, "Something is in the way"},
    {kNetworkFailureGroup, 0xF0000003, "A bridge cannot go here"},
    {kNetworkFailureGroup, 0xF0000004, "A tunnel cannot go here"},
    {kNetworkFailureGroup, 0xF0000005, "Cannot cross what is there"},
    {kNetworkFailureGroup, 0xF0000006, "Too steep"},
    {kNetworkFailureGroup, 0xF0000007, "The pieces do not fit here"},
    {kNetworkFailureGroup, 0xF0000008, "The ground cannot hold it"},
    {kNetworkFailureGroup, 0xF0000012, "A building or a lot is in the way"},
    {kNetworkFailureGroup, 0xF0000013, "Another network is in the way"},
    {kZoneMessageGroup, 0x6A711976, "Not enough money"},
    {kZoneMessageGroup, 0x6A711A47, "A landfill cannot go on water"},
    {kZoneMessageGroup, 0xAA711A4E, "Too small to zone"},
    {kZoneMessageGroup, 0x8A711A54, "Too large to zone"},
    {kZoneMessageGroup, 0x6A711A59, "Something is in the landfill's way"},
    {kZoneMessageGroup, 0xCA711A5E, "%d buildings will be demolished"},
};
} // namespace

bool WriteInterfaceTexts(cPackageWriter& package, std::string& error)
{
    // The first text that fails ends the loop, and the rows after it are not tried. The assignment
    // binds tighter than the comma, so the return gives false once the error is set.
    for (const sText& text : kTexts)
        if (!package.Text({kVQMTextResourceType, text.group, text.instance}, text.text))
            return error = "cannot write an interface text", false;
    return true;
}
} // namespace GameDataFolder
