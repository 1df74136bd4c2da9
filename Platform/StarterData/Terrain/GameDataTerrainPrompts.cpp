#include "Platform/StarterData/Terrain/GameDataTerrainPrompts.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataControlPictures.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kPromptLayoutGroup = 0x96A006B0;

// A general window without a close box: the prompts take every command of
// their window, so only their own buttons, or Escape, close them.
std::string PromptWindow(const char* id, const char* caption, const std::string& children)
{
    return std::string("<LEGACY clsid=HBWinGen id=") + id + " caption=\"" + caption +
           "\" area=(0,0,420,200) closevisible=no defaultkeys=yes moveable=yes>\n<children>\n" + children +
           "</children>\n";
}

std::string PromptText(const char* text, int top)
{
    return "<LEGACY clsid=HBWinText id=0x6A4D0A60 area=(20," + std::to_string(top) + ",400," +
           std::to_string(top + 40) + ") caption=\"" + text + "\" wrapped=yes " + SeeThroughText() + ">\n";
}

std::string PromptButton(const char* id, const char* caption, int left)
{
    return std::string("<LEGACY clsid=HBWinBtn id=") + id + " area=(" + std::to_string(left) + ",150," +
           std::to_string(left + 100) + ",176) caption=\"" + caption + "\" autosize=no>\n";
}

constexpr const char* kPromptAccept = "0x6A4D0A6B";
constexpr const char* kPromptDecline = "0x6A4D0A71";

std::string MismatchLayout()
{
    return PromptWindow(
        "0x6A4D0A59", "Edges of the region",
        PromptText("This city's edges do not meet the neighbouring cities. Match them now?", 40) +
            "<LEGACY clsid=HBWinBtn id=0x6A4D345B area=(20,110,400,130) " + CheckBoxStyle() +
            " caption=\"Do not ask again\" autosize=no>\n" + PromptButton(kPromptAccept, "Match", 180) +
            PromptButton(kPromptDecline, "Leave", 300));
}

std::string NoMismatchLayout()
{
    return PromptWindow("0x6A4D0A59", "Edges of the region",
                        PromptText("This city's edges already meet the neighbouring cities.", 40) +
                            PromptButton(kPromptAccept, "OK", 300));
}

std::string DamageLayout()
{
    return PromptWindow("0x6A4D0A59", "Edges of the region",
                        PromptText("The highlighted ground will change. Go ahead?", 40) +
                            PromptButton(kPromptAccept, "Change", 180) +
                            PromptButton(kPromptDecline, "Cancel", 300));
}

std::string ChangeTerrainLayout()
{
    return PromptWindow("0x10000001", "Change the terrain",
                        PromptText("Change the whole terrain of the city:", 20) +
                            "<LEGACY clsid=HBWinOptGrp id=16 area=(20,60,400,130) maincaption=no "
                            "option=\"1:Make it flat:0::\" option=\"2:Keep its shape:0::\">\n" +
                            PromptButton("11", "OK", 300));
}
} // namespace

bool WriteTerrainPromptLayouts(const std::string& folder, std::string& error)
{
    const auto fill = [](cPackageWriter& package, std::string& error)
    {
        const std::pair<uint32, std::string> layouts[] = {
            {kTerrainPromptLayoutInstances[0], MismatchLayout()},
            {kTerrainPromptLayoutInstances[1], NoMismatchLayout()},
            {kTerrainPromptLayoutInstances[2], DamageLayout()},
            {kTerrainPromptLayoutInstances[3], ChangeTerrainLayout()},
        };
        for (const auto& [instance, text] : layouts)
            if (!package.Raw({0, kPromptLayoutGroup, instance}, text))
                return error = "cannot write a terrain prompt layout", false;
        return true;
    };
    return WritePackage(std::filesystem::path(folder) / kTerrainPromptPackage, error, fill);
}
} // namespace GameDataFolder
