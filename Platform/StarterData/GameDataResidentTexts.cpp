#include "Platform/StarterData/GameDataResidentTexts.h"

#include "VQMLib/Utility/VQMLoadString.h"

namespace GameDataFolder
{
namespace
{
constexpr uint32 kResidentTextGroup = 0xEA231E96;

struct sResidentText
{
    uint32 instance;
    const char* text;
};

constexpr sResidentText kResidentTexts[] = {
    {0x6A662504, "A neighbouring city"},
    {0xAA665D3E, "Unemployed"},
    {0x0A665D4C, "Retired"},
    // Finding a resident who works in a neighbouring city, and the callout
    // over a resident's home: formats of the resident's name.
    {0x2A7877E7, "Where is %s?"},
    {0x0A7877F2, "%s is at work in %s, a neighbouring city."},
    {0xEA4018D3, "%s lives here. Welcome home, %s!"},
};
} // namespace

bool WriteResidentLifeTexts(cPackageWriter& package, std::string& error)
{
    for (const sResidentText& each : kResidentTexts)
        if (!package.Text({kVQMTextResourceType, kResidentTextGroup, each.instance}, each.text))
            return error = "cannot write a resident text", false;
    return true;
}
} // namespace GameDataFolder
