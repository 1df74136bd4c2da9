/*
 * Runs the cheat codes of the city view. ProcessCheatCode splits the command line, then switches
 * on the cheat's ID, and the text after the cheat's own word serves as arguments. Some cheats
 * install a tool that replaces the current ones, some set a flag that other code reads through the
 * getters, and the rest act on the menus, the camera, the render properties or the view's occupant
 * filter. The answer is false for an unknown ID and for a missing or malformed argument.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/EffectTools/cVQMViewInputControlGameOfLife.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlTollBooth.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/VQMRenderPropertyOverrides.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace
{
enum : uint32
{
    kGameOfLifeCheat = 0x8973A69C,
    kSizeOfCheat = 0xCA7BC5B5,
    kTastyZotsCheat = 0xAA7A2746,
    kZoneriaCheat = 0x6A7A276E,
    kTerrainQueryCheat = 0x8AB730AE,
    kRenderPropCheat = 0x88F3D4BB,
    kRenderPropShortCheat = 0x88F3D4BC,
    kRecorderCheat = 0x6976AFA0,
    kWatchMeMoveCheat = 0x4A972F37,
    kShowAllRewardsCheat = 0x4A82253E,
    kLotPlopCheat = 0x4AC096C6,
    kBuildingPlopCheat = 0x4AC096CA,
    kTollCheat = 0x0BFD8064,
};

// Limits for the size cheat, applied by clamping and not by refusal: 100 becomes 64, and 0.5 or a
// negative number becomes 0.9.
constexpr float kSmallestMagnification = 0.9f;
constexpr float kLargestMagnification = 64.0f;
constexpr const char* kRenderPropUsage = "Cheat code usage: renderprop <property name> [0|1] [true|false]";

// The whole text as one finite number; anything else is no number.
bool ParseFiniteNumber(const char* text, double& number)
{
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, number);
    // All three tests are needed. "2x" parses as 2 but stops before the end, and "inf" and "nan"
    // parse completely but are not finite. An empty text fails with an error.
    return error == std::errc() && stop == end && std::isfinite(number);
}

// The class ID is compared before the downcast because a filter of another class would make the
// static_cast invalid. The pointer returned carries no reference of its own, so it is good only as
// long as the filter's owner keeps it.
cVQMRealisticOccupantFilter* AsRealisticFilter(cIVQMOccupantFilter* filter)
{
    cJXAutoRefCount<cIHBSerializable> serializable;
    if (!filter || !filter->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()) ||
        serializable->GetHBCLSID() != cVQMRealisticOccupantFilter::kClassID)
        return nullptr;
    return static_cast<cVQMRealisticOccupantFilter*>(filter);
}
} // namespace

bool cVQMViewCommands::ProcessCheatCode(uint32 cheatID, const cIHBString& commandLine)
{
    const cJXCmdLine line(commandLine.ToChar());
    // Argument 0 is the cheat's own word. With nothing after it, first is null, which the handlers
    // below take as a missing argument.
    const char* first = line.argc() > 1 ? line.argv(1) : nullptr;
    switch (cheatID)
    {
    case kGameOfLifeCheat:
        mHost.ToolStack().Install(new cVQMViewInputControlGameOfLife, cIVQMView3DWin::kReplaceAllControls);
        return true;
    case kSizeOfCheat:
        return ProcessSizeOfCheat(first);
    case kTastyZotsCheat:
    case kZoneriaCheat:
        // The two cheats share one routine, and the flag picks which filter option is turned over.
        ReplaceViewFilterForCheat(cheatID == kTastyZotsCheat);
        return true;
    case kTerrainQueryCheat:
        // Without an argument, or with any word but "off" in upper or lower case, the query is
        // switched on; "off" switches it back.
        mbTerrainQueryEnabled = !first || strcasecmp(first, "off") != 0;
        return true;
    case kRenderPropCheat:
    case kRenderPropShortCheat:
        // The count leaves out the cheat's own word: a line of three words has argc 3 and passes
        // 2. A missing value does not stop the cheat, while a missing name does.
        return ProcessRenderPropCheat(line.argc() - 1, first, line.argc() > 2 ? line.argv(2) : "");
    case kRecorderCheat:
        mHost.AddWinAnimationRecorder(true);
        return true;
    case kWatchMeMoveCheat:
        mbAnimationSteppingEnabled = true;
        return true;
    case kShowAllRewardsCheat:
        mHost.Menus().ShowAllRewards();
        return true;
    case kLotPlopCheat:
    case kBuildingPlopCheat:
        mHost.ToolStack().Install(
            new cVQMViewInputControlPlaceLot(cheatID == kLotPlopCheat ? 0 : 1, 0, 0, false),
            cIVQMView3DWin::kReplaceAllControls);
        return true;
    case kTollCheat:
        mHost.ToolStack().Install(new cVQMViewInputControlTollBooth, cIVQMView3DWin::kReplaceAllControls);
        return true;
    default:
        return false;
    }
}

// A magnification that is no finite number would leave the camera without a
// usable scale, so it is refused like a missing one.
bool cVQMViewCommands::ProcessSizeOfCheat(const char* argument)
{
    double magnification = 0.0;
    if (!argument || !ParseFiniteNumber(argument, magnification))
        return false;
    // Without a camera control nothing changes, but the cheat still counts as handled because its
    // argument was good.
    if (cVQMCameraControl* control = mHost.City().CameraControl())
        control->SetCustomMagnification(
            std::clamp(float(magnification), kSmallestMagnification, kLargestMagnification));
    return true;
}

bool cVQMViewCommands::ProcessRenderPropCheat(int32 argumentCount, const char* name, const char* value)
{
    if (argumentCount < 1 || !name)
    {
        // The usage text goes to the view's error report, so the player sees why the cheat was
        // refused.
        mHost.View().SetErrorReportString(kRenderPropUsage);
        return false;
    }
    VQMSetRenderProperty(cJXString(name), cJXString(value));
    return true;
}

// A new realistic filter each time, with one option turned over from the
// current filter's; the others keep theirs, or show everything when the
// current filter is of another kind.
void cVQMViewCommands::ReplaceViewFilterForCheat(bool invertGroup5001)
{
    cJXAutoRefCount<cVQMRealisticOccupantFilter> filter = cVQMViewCityLink::MakeRealisticFilter();
    if (const cVQMRealisticOccupantFilter* current = AsRealisticFilter(mHost.City().GetViewFilter()))
    {
        // Comparing with != flips a flag when the right side is true and copies it when false.
        // With invertGroup5001 true, the lot texture option is copied and the group 5001 option
        // flips; with false it is the other way round. Running the same cheat twice therefore
        // restores its option.
        filter->SetKeepInactiveLotTextures(current->GetKeepInactiveLotTextures() != !invertGroup5001);
        filter->SetKeepGroup5001(current->GetKeepGroup5001() != invertGroup5001);
        if (invertGroup5001)
            filter->SetKeepAllProps(current->GetKeepAllProps());
    }
    cVQMViewFilterInformation info;
    // The current filter's options have been read by now; once the view takes the new information,
    // the old filter may be released and its pointer must not be used.
    info.mpFilter = cJXAutoRefCount<cIVQMOccupantFilter>(filter);
    mHost.View().SetCurrentViewFilterInfo(info);
}
