/*
 * Writes the data for driving a vehicle: key bindings, the driving panel's exemplar and layouts,
 * the mission status layout, a Lua script with the car group's driving values, and the textures
 * and models of the junction arrows. Small helpers build each text, and WritePlayerDrive puts the
 * results into the package one after another until one fails. The exemplar refers to layouts by
 * instance, so the same layout constants have to be used in FillDrivingPanel and in the Raw calls.
 */
#include "Platform/StarterData/Transport/GameDataPlayerDrive.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/PlayerDrive/cVQMPlayerDrivePanel.h"
#include "VQM000App/Overlays/VQMTrainJunctionView.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"

#include <string>

namespace GameDataFolder
{
namespace
{
using tPanel = cVQMPlayerDrivePanel;
using tJunctions = VQMTrainJunctionView;

// The mission status panel's texts, as the city view fills them.
constexpr uint32 kCountdownText = 0x4C081A8E;
constexpr uint32 kConditionText = 0x8C087E51;
constexpr uint32 kProgressText = 0x6C3CB626;
constexpr uint32 kKnobClass = 0xCBCBF1E0;
constexpr int32 kPanelWidth = 300;
constexpr int32 kPanelHeight = 80;
// Light arrows: the set route brighter than the others.
constexpr uint32 kArrowBGRA = 0xC0E0E0E0;
// Fully opaque, whereas the plain arrow's alpha of 0xC0 lets about a quarter of what lies behind
// show through.
constexpr uint32 kHighlightedArrowBGRA = 0xFF40FFFF;
constexpr float kJunctionModelSide = 4.0f;

// The arrows drive: up accelerates, down brakes, left and right steer.
std::string DriveKeysText()
{
    // The adjacent literals join into one string, so each line needs its own line break; without
    // it two bindings would run together.
    return "; The driven vehicle's keys: key = drive command\n"
           "up = 0x0 ; Accelerate\n"
           "down = 0x1 ; Brake\n"
           "left = 0x2 ; Left\n"
           "right = 0x3 ; Right\n";
}

std::string DrivingPanelText()
{
    // The rectangles are left, top, right and bottom. The knob is 60 units square, and the two
    // zoom buttons stand one above the other with 10 units between them. These positions are plain
    // numbers, so changing kPanelWidth or kPanelHeight does not move the controls.
    return Dialog(tPanel::kPanelID, {0, 0, kPanelWidth, kPanelHeight}, "",
                  LegacyTag(Hex(kKnobClass).c_str(), tPanel::kSpeedKnob, {10, 10, 70, 70}) +
                      StandardButton(tPanel::kZoomInButton, {200, 10, 240, 34}, "+") +
                      StandardButton(tPanel::kZoomOutButton, {200, 44, 240, 68}, "-") +
                      StandardButton(tPanel::kMinimizeButton, {250, 10, 290, 34}, "_"));
}

std::string MinimizedPanelText()
{
    // The 40 by 24 button leaves a margin of 10 at the sides and 5 above and below.
    return Dialog(tPanel::kMinimizedPanelID, {0, 0, 60, 34}, "",
                  StandardButton(tPanel::kMaximizeButton, {10, 5, 50, 29}, "^"));
}

std::string MissionStatusText()
{
    // The labels start empty and are told apart by their IDs. Each is 22 high and starts 24 below
    // the one before, so the rows do not overlap.
    return Dialog(cVQMViewPanel::kMissionStatusPanelID, {0, 0, 220, 84}, "",
                  Label({10, 6, 210, 28}, "", kConditionText) + Label({10, 30, 210, 52}, "", kProgressText) +
                      Label({10, 54, 210, 78}, "", kCountdownText));
}

// The car group drives moderately and starts at the nearest zoom.
std::string PlayerDriveScript()
{
    // The first line is a comment to Lua and carries the package number. The guard keeps the
    // script from indexing a nil automata_group, but it also means that nothing is set unless that
    // table and its vehicle exist when the script runs. The assignment replaces the whole
    // playerdrive table, so a value set there earlier is lost unless it is listed here.
    return "--#-package:" + std::to_string(kPlayerDriveScriptPackage) +
           "#\n"
           "if automata_group and automata_group.vehicle then\n"
           "  automata_group.vehicle.playerdrive = { MaxSpeed = " +
           std::to_string(kCarTopSpeed) +
           ", MinSpeed = -0.005, AccelPerSecond = 0.00004, DecelPerSecond = 0.00008,\n"
           "    DecaySpeedPerSec = 0.01, OffRoadSpeedModifier = 0.5, MaxTurnAngle = 0.5, TurnPerSec = 1.5,\n"
           "    RestoreTurnPerSec = 3, GripPercentage = 1, HitPoints = 100, MinZoom = 3, StartingZoom = 5 }\n"
           "end\n";
}

void FillDrivingPanel(cKZResExemplar& exemplar)
{
    exemplar.AddProperty(tPanel::kPropLayout, kDrivingPanelLayout, false);
    exemplar.AddProperty(tPanel::kPropStatusPanel, kMissionStatusLayout, false);
}

bool WriteJunctionLooks(cPackageWriter& package)
{
    // Entry 0 of each texture pair is the plain arrow, entry 1 the highlighted one. The order
    // within these arrays does not matter, since a whole array is painted in one colour.
    const uint32 normal[] = {tJunctions::kRightTurnTextures[0], tJunctions::kLeftTurnTextures[0],
                             tJunctions::kStraightTextures[0]};
    const uint32 highlighted[] = {tJunctions::kRightTurnTextures[1], tJunctions::kLeftTurnTextures[1],
                                  tJunctions::kStraightTextures[1]};
    // Both junction models get the same side, so a clicked junction keeps its size.
    return WritePlainTextures(package, tJunctions::kTextureGroup, normal, kArrowBGRA) &&
           WritePlainTextures(package, tJunctions::kTextureGroup, highlighted, kHighlightedArrowBGRA) &&
           WriteSquareModel(package, tJunctions::kModelGroup, tJunctions::kJunctionModel,
                            kJunctionModelSide) &&
           WriteSquareModel(package, tJunctions::kModelGroup, tJunctions::kClickedJunctionModel,
                            kJunctionModelSide);
}
} // namespace

bool WritePlayerDrive(cPackageWriter& package)
{
    // The chain stops at the first write that fails, so false can leave the earlier resources
    // already handed to the package.
    return package.Raw(cVQMAutomataScriptSystem::kDriveKeysResource, DriveKeysText()) &&
           package.Exemplar({tPanel::kExemplarType, tPanel::kExemplarGroup, kDrivingPanelExemplar},
                            FillDrivingPanel) &&
           package.Raw({0, kLayoutGroup, kDrivingPanelLayout}, DrivingPanelText()) &&
           package.Raw({0, kLayoutGroup, kMinimizedDrivingPanelLayout}, MinimizedPanelText()) &&
           package.Raw({0, kLayoutGroup, kMissionStatusLayout}, MissionStatusText()) &&
           package.Raw({KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup,
                        kPlayerDriveScriptInstance},
                       PlayerDriveScript()) &&
           WriteJunctionLooks(package);
}
} // namespace GameDataFolder
