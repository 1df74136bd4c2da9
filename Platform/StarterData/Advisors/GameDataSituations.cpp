/*
 * Builds a driving mission as Lua text and writes the picture, textures and texts it needs.
 * SituationsAdvisorScript only returns its text, for the advisors' script to take in, while
 * WriteSituations stores SituationVehicleScript as a resource of its own. The two scripts fit
 * together through shared constants: both name the same car group and the same picture instance,
 * under which WriteSituations stores the picture. The mission dialogs are written last, and only
 * when everything before them succeeded.
 */
#include "Platform/StarterData/Advisors/GameDataSituations.h"

#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Advisors/GameDataCoverageMission.h"
#include "Platform/StarterData/Advisors/GameDataMissionDialogs.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Effects/GameDataMissionEffects.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "VQMAdvisors/Scripting/cADVString.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"

#include <string>

namespace GameDataFolder
{
namespace
{
// Makes a Lua table of the building styles, so the mission accepts a house of any style in that
// list.
std::string HouseGroups()
{
    std::string groups;
    // The separator is left out while the string is still empty, so two styles give "a, b" with no
    // comma in front.
    for (const uint32 style : kBuildingStyles)
        groups += (groups.empty() ? "" : ", ") + Hex(style);
    return "{ " + groups + " }";
}

bool WriteMissionTexts(cPackageWriter& package)
{
    // The instances are those SituationsAdvisorScript names. The && chain stops at the first text
    // that cannot be written.
    return package.Text({kVQMTextResourceType, cADVString::kTextGroup, kMissionTitleText}, "A race home") &&
           package.Text({kVQMTextResourceType, cADVString::kTextGroup, kMissionMessageText},
                        "A driver is late for dinner: take the car with the star to the house in time.") &&
           package.Text({kVQMTextResourceType, cADVString::kTextGroup, kMissionSuccessText},
                        "Home in time: dinner is still warm.");
}

// Each frame a violet square with a darker edge.
cJXAutoRefCount<cIHBBuffer> MissionPicture()
{
    // The picture is 4 * 32 = 128 pixels wide and 32 high. Passing the same colour twice gives a
    // plain field to draw the edges on.
    cJXAutoRefCount<cIHBBuffer> picture = TwoColourPicture(4 * kMissionPictureFrame, kMissionPictureFrame,
                                                           kMissionPictureRGB, kMissionPictureRGB);
    // Without a buffer the empty reference goes back as it is, since the code below would
    // dereference it.
    if (!picture)
        return picture;
    // Each cast keeps the low eight bits: 0x6010B0 splits into red 0x60, green 0x10 and blue 0xB0.
    // SetPixel gets the converted value, which is the same for every pixel and so is worked out
    // once before the loops.
    const uint32 edge =
        picture->ConvertRGBValueToNative(uint8(kMissionPictureEdgeRGB >> 16),
                                         uint8(kMissionPictureEdgeRGB >> 8), uint8(kMissionPictureEdgeRGB));
    // The remainder restarts x at each frame, which gives every frame its own border two pixels
    // wide. For example x = 33 gives 1 and x = 62 gives 30, both edge, while 34 to 61 stay inside.
    // The frames lie in one row, so y needs no remainder.
    for (int32 x = 0; x < 4 * kMissionPictureFrame; ++x)
        for (int32 y = 0; y < kMissionPictureFrame; ++y)
            if (x % kMissionPictureFrame < 2 || x % kMissionPictureFrame >= kMissionPictureFrame - 2 ||
                y < 2 || y >= kMissionPictureFrame - 2)
                picture->SetPixel(x, y, edge);
    return picture;
}
} // namespace

std::string SituationsAdvisorScript()
{
    // Inserts into advisors and advices without creating them, so it must run once both tables
    // exist. The advisor's advice_type and the advice's type come from one constant, which ties
    // the mission to this advisor.
    return "table.insert(advisors, { id = " + std::to_string(kSituationsAdvisorID) +
           ", class_id = " + Hex(kSituationsAdvisorClassID) +
           ", advice_type = " + std::to_string(kSituationsAdviceType) +
           ", caption = \"Missions\", name = \"Sam\" })\n"
           "table.insert(advices, { type = " +
           std::to_string(kSituationsAdviceType) + ", guid = " + Hex(kStarterMissionGUID) +
           ", class_id = " + Hex(cVQMCitySituationAdvice::kCLSID) +
           ", priority = 50, mood = 3, timeout = 5, frequency = 1, persist = 1, no_timeout = 1,\n"
           "  trigger = \"starter_from_day_two()\", title = " +
           AdviceTextName(kMissionTitleText) + ", message = " + AdviceTextName(kMissionMessageText) +
           ", success_text = " + AdviceTextName(kMissionSuccessText) +
           ",\n  condition = 1, time_limit = 120, success_distance = " +
           std::to_string(kMissionSuccessMetres) +
           ", success_timeout = " + std::to_string(kMissionSuccessSeconds) + ", automata_list = { " +
           Hex(kCarGroup) + " }, target_list = " + HouseGroups() +
           ", image = " + Hex(kMissionPictureInstance) + " })\n" + CoverageMissionScript();
}

std::string SituationVehicleScript()
{
    // The vehicle entry is assigned whole and replaces an earlier one, whereas track_buildings is
    // only added to. The source building is a quoted string in the first table and a bare number
    // in the second; both come from kCarSourceBuildings and so stay in step.
    return "--#-package:" + std::to_string(kSituationVehicleScriptPackage) +
           "#\n"
           "automata_group = automata_group or {}\n"
           "automata_group.vehicle = { group_id = " +
           std::to_string(kCarGroup) +
           ", class_id = " + std::to_string(cVQMAutomataScriptSystem::kVehicleClass) +
           ", csi_image = " + Hex(kMissionPictureInstance) +
           ",\n"
           "  source_building = \"" +
           Hex(kCarSourceBuildings) +
           "\" }\n"
           "track_buildings = track_buildings or {}\n"
           "table.insert(track_buildings, " +
           Hex(kCarSourceBuildings) + ")\n";
}

bool WriteSituations(cPackageWriter& package, std::string& error)
{
    // The general error belongs to the inner group alone. When that group fails, its false also
    // skips WriteMissionDialogs, which is given error itself and so can report its own reason.
    return ((package.Picture({kMissionPictureType, kMissionPictureGroup, kMissionPictureInstance},
                             MissionPicture()) &&
             WritePlainTextures(package, kMissionKindTextures, kMissionKindBGRA) &&
             WriteMissionTexts(package) && WriteCoverageMissionTexts(package) &&
             WriteMissionEffectTextures(package) &&
             package.Raw({KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup,
                          kSituationVehicleScriptInstance},
                         SituationVehicleScript())) ||
            (error = "cannot write the town's mission, its picture or its texts", false)) &&
           WriteMissionDialogs(package, error);
}
} // namespace GameDataFolder
