#include "Platform/StarterData/Residents/GameDataResidentTexts.h"

#include "VQMLib/Utility/VQMLoadString.h"

namespace GameDataFolder
{
namespace
{
constexpr uint32 kResidentTextGroup = 0xEA231E96;
// The health words share their groups with the other quotient and advice texts.
constexpr uint32 kQuotientTextGroup = 0xEA5524EB;
constexpr uint32 kAdviceTextGroup = 0x6A231EAA;

struct sResidentText
{
    uint32 group;
    uint32 instance;
    const char* text;
};

constexpr sResidentText kResidentTexts[] = {
    {kResidentTextGroup, 0x6A662504, "A neighbouring city"},
    {kResidentTextGroup, 0xAA665D3E, "Unemployed"},
    {kResidentTextGroup, 0x0A665D4C, "Retired"},
    // Finding a resident who works in a neighbouring city, and the callout
    // over a resident's home: formats of the resident's name.
    {kResidentTextGroup, 0x2A7877E7, "Where is %s?"},
    {kResidentTextGroup, 0x0A7877F2, "%s is at work in %s, a neighbouring city."},
    {kResidentTextGroup, 0xEA4018D3, "%s lives here. Welcome home, %s!"},
    // Job titles by wealth: at a farm or a factory, in a shop, in an office.
    {kResidentTextGroup, 0x8A538A5E, "Factory hand"},
    {kResidentTextGroup, 0x8A538A5F, "Farm hand"},
    {kResidentTextGroup, 0x8A538A60, "Shop assistant"},
    {kResidentTextGroup, 0x8A538A61, "Office clerk"},
    {kResidentTextGroup, 0x8A538A62, "Machinist"},
    {kResidentTextGroup, 0x8A538A63, "Store manager"},
    {kResidentTextGroup, 0x8A538A64, "Accountant"},
    {kResidentTextGroup, 0x8A538A65, "Plant engineer"},
    {kResidentTextGroup, 0x8A538A66, "Restaurant owner"},
    {kResidentTextGroup, 0x8A538A67, "Executive"},
    // A resident's health, poor, fair and good.
    {kQuotientTextGroup, 0x0A5FE2DF, "Poor"},
    {kAdviceTextGroup, 0xAA317340, "Fair"},
    {kQuotientTextGroup, 0x6A5FE294, "Good"},
};
} // namespace

bool WriteResidentLifeTexts(cPackageWriter& package, std::string& error)
{
    for (const sResidentText& each : kResidentTexts)
        if (!package.Text({kVQMTextResourceType, each.group, each.instance}, each.text))
            return error = "cannot write a resident text", false;
    return true;
}
} // namespace GameDataFolder
