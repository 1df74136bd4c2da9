/*
 * Starts the city view's tools from commands. RunToolCommand looks the command up in tables that
 * pair it with a zone, network, lot or dispatch type, then falls back to a switch for the single
 * commands. Most starters install a tool that replaces everything on the host's tool stack, while
 * the query and demolish tools are pushed on top through PushUnstackedTool. Zones, networks, lots,
 * queries, demolition and two of the dispatch types pass RequireEstablishedCity, which tells the
 * player why nothing starts. Cancelling and the toggling of signs also work on the stack, taking
 * tools off it.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Commands/cVQMViewCommands.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/DemolishTool/cVQMViewInputControlDemolish.h"
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlEffectDisaster.h"
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlTorch.h"
#include "VQM000App/CityView/DispatchTool/cVQMViewInputControlDispatch.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlLabelTool.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignLabelDemolish.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignTool.h"
#include "VQM000App/CityView/Menus/cVQMViewMenus.h"
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkTool.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlTerrainScrubber.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/CityView/ZoneTool/cVQMViewInputControlZone.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"

namespace
{
// A row maps a command to a plain number whose meaning depends on its table: a zone type, a
// network type, a lot's catalog item or a dispatch type.
struct View3DToolCommand
{
    uint32 mCommand;
    uint32 mValue;
};

// The types do not follow the order of the command IDs: 0x6A935D28 gives 14 while 0x6A935D2B gives
// 9. They have to be looked up and cannot be computed from the ID.
constexpr View3DToolCommand kZoneToolCommands[] = {
    {0x6A935CF7, 1}, {0x6A935D0B, 2}, {0x6A935D0E, 3}, {0x6A935D11, 4},  {0x6A935D17, 5}, {0x6A935D1A, 6},
    {0x6A935D1D, 7}, {0x6A935D25, 8}, {0x6A935D2B, 9}, {0x6A935D28, 14}, {0x6A935D2E, 0},
};

// The last four are sent by the menus and have no name of their own.
constexpr View3DToolCommand kNetworkToolCommands[] = {
    {0x6A935DC0, 0},  {0x6A935DC2, 3},  {0x6A935DC5, 2},  {0x6B730F78, 6}, {0x6A935DDA, 1},
    {0x2B79E72B, 8},  {0x6A935DE3, 7},  {0x6A935DEB, 5},  {0x6A935DEE, 4}, {0x8BE098F4, 9},
    {0x4BE098F7, 10}, {0x6BE098FA, 11}, {0x4BE098FD, 12},
};

// The values are catalog items of the lot category, so these commands take the same path as a pick
// from the menu, but without closing one.
constexpr View3DToolCommand kPlaceLotCommands[] = {
    {0x6A935DC9, 0x05000001}, {0x6A935DDD, 0x6A8A358F}, {0x6A935DDF, 0x6A3855D4}, {0x2BFE11C9, 0x4BAFBA9F},
    {0x6A935DE6, 0x05000002}, {0x6A935DF1, 0x69DE426B}, {0x6A935DF4, 0x01000005}, {0x2BFE0BEA, 0x6BB942D7},
    {0x6A935DF7, 0x01000003}, {0x6A935DFA, 0xA9DD1E4C}, {0x6A935DFD, 0x01000007}, {0x6A935E0A, 0x2A2735A0},
    {0x6A935E0D, 0xEA273867}, {0x6A935E14, 0x89DD094E}, {0x6A935E11, 0x4A2AF441}, {0x6A935E17, 0x4A2829D1},
    {0x2BFE1095, 0x0B96AE64},
};

// Fire and police ask for an established city; the two types the menus send
// do not.
constexpr View3DToolCommand kEstablishedDispatchCommands[] = {{0x6A935D39, 1}, {0xCA935DBD, 0}};
constexpr View3DToolCommand kAnyTimeDispatchCommands[] = {{0x8C0B0E46, 5}, {0xEC0B0E6A, 6}};

// The disasters menu's torch, and the exemplars of its other entries.
constexpr uint32 kTorchDisaster = 0xA9DE8784;
// The group half of the key under which a disaster's exemplar is loaded; the disaster's ID is the
// instance.
constexpr uint32 kDisasterTuningGroup = 0x29B6C670;
constexpr uint32 kDisasterEffectNameProperty = 0x4A08C700;
constexpr uint32 kDisasterTypeProperty = 0x4A08C701;
constexpr uint32 kDisasterEffectGroupProperty = 0x4A08C702;

// The commands without a table row, handled by the switch in RunToolCommand. An ID listed in a
// table as well would never get to that switch.
constexpr uint32 kQueryToolCommand = 0x6A935CF3;
constexpr uint32 kTrafficQueryToolCommand = 0x6A935CF4;
constexpr uint32 kDemolishToolCommand = 0x6A935D36;
constexpr uint32 kPlaceLotToolCommand = 0xEC3E82F8;
constexpr uint32 kCancelCommand = 0x6A935CF1;
constexpr uint32 kSignToolCommand = 0x0B980581;
constexpr uint32 kLabelToolCommand = 0x0B980587;
constexpr uint32 kToggleSignsAndLabelsCommand = 0x6B98058A;
constexpr uint32 kDemolishSignsAndLabelsCommand = 0xABCDEE11;

// Returns a new tool that the caller must hand to the stack at once. Any ID other than the two
// queries' makes a demolish tool, so a further kind of tool needs its own case here.
cIVQMViewInputControl* MakeUnstackedTool(uint32 toolID)
{
    switch (toolID)
    {
    case cVQMViewInputControlQuery::kToolID:
        return new cVQMViewInputControlQuery(cVQMViewInputControlQuery::kStandardQuery,
                                             cVQMViewInputControlQuery::kDefaultTipDelay);
    // The traffic query goes by the query's ID plus one. RunToolCommand passes the same sum, and
    // the two must stay in step.
    case cVQMViewInputControlQuery::kToolID + 1:
        return new cVQMViewInputControlQuery(cVQMViewInputControlQuery::kTrafficQuery,
                                             cVQMViewInputControlQuery::kDefaultTipDelay);
    default:
        return new cVQMViewInputControlDemolish;
    }
}

bool IsSignOrLabelTool(uint32 toolID)
{
    return toolID == cVQMViewInputControlLabelTool::kToolID ||
           toolID == cVQMViewInputControlSignTool::kToolID ||
           toolID == cVQMViewInputControlSignLabelDemolish::kToolID;
}
} // namespace

bool cVQMViewCommands::IsCityEstablished()
{
    const cIVQMCity* city = WL::spCity;
    // No city at all counts as not established.
    return city && city->GetEstablished();
}

bool cVQMViewCommands::RequireEstablishedCity()
{
    if (IsCityEstablished())
        return true;
    // The message is shown on each refusal, so callers just return and need not report anything
    // themselves.
    mHost.CursorTexts().ShowPlayerMessage(cVQMViewCursorTexts::kCityNotEstablishedText);
    return false;
}

// The answer tells whether the command was known, not whether a tool started, so one refused for
// want of an established city still gives true. Since the first matching table wins, an ID should
// stand in one table only.
bool cVQMViewCommands::RunToolCommand(uint32 command, cIHBCommandParameterSet& in)
{
    if (const View3DToolCommand* zone = VQMFindRow(kZoneToolCommands, command, &View3DToolCommand::mCommand))
        InvokeZoningTool(zone->mValue);
    else if (const View3DToolCommand* network =
                 VQMFindRow(kNetworkToolCommands, command, &View3DToolCommand::mCommand))
        StartNetworkTool(network->mValue);
    else if (const View3DToolCommand* lot =
                 VQMFindRow(kPlaceLotCommands, command, &View3DToolCommand::mCommand))
        PlaceLotItem(lot->mValue);
    else if (const View3DToolCommand* dispatch =
                 VQMFindRow(kEstablishedDispatchCommands, command, &View3DToolCommand::mCommand))
    {
        // Checked here because StartDispatchTool makes no check itself, which is what lets the
        // other dispatch table start at any time.
        if (RequireEstablishedCity())
            StartDispatchTool(dispatch->mValue);
    }
    else if (const View3DToolCommand* anyTime =
                 VQMFindRow(kAnyTimeDispatchCommands, command, &View3DToolCommand::mCommand))
        StartDispatchTool(anyTime->mValue);
    else
    {
        switch (command)
        {
        case kQueryToolCommand:
            PushUnstackedTool(cVQMViewInputControlQuery::kToolID);
            break;
        case kTrafficQueryToolCommand:
            PushUnstackedTool(cVQMViewInputControlQuery::kToolID + 1);
            break;
        case kDemolishToolCommand:
            PushUnstackedTool(cVQMViewInputControlDemolish::kToolID);
            break;
        case kPlaceLotToolCommand:
        {
            const cIHBVariant* parameter = in.GetParameter(0);
            uint32 item = 0;
            // A missing parameter, one that is no uint32 and an item of 0 all start nothing, yet
            // the command counts as handled.
            if (parameter && parameter->GetValUint32(item) && item != 0)
                PlaceLotItem(item);
            break;
        }
        case kCancelCommand:
            CancelToolsOrMenus();
            break;
        case kSignToolCommand:
            mHost.ToolStack().Install(new cVQMViewInputControlSignTool, cIVQMView3DWin::kReplaceAllControls);
            break;
        case kLabelToolCommand:
            mHost.ToolStack().Install(new cVQMViewInputControlLabelTool, cIVQMView3DWin::kReplaceAllControls);
            break;
        case kToggleSignsAndLabelsCommand:
            ToggleSignsAndLabels();
            break;
        case kDemolishSignsAndLabelsCommand:
            mHost.ToolStack().Install(new cVQMViewInputControlSignLabelDemolish,
                                      cIVQMView3DWin::kReplaceAllControls);
            break;
        default:
            return false;
        }
    }
    return true;
}

// A tool that does not stack gives way first, and the same tool on top is
// kept rather than stacked twice.
void cVQMViewCommands::PushUnstackedTool(uint32 toolID)
{
    if (!RequireEstablishedCity())
        return;
    // Example: a query lies under a tool that does not stack. That tool is removed, the query
    // comes to the top, and a second query command finds its ID there and pushes nothing. If the
    // uncovered tool has another ID, the new one is pushed onto it.
    cIVQMViewInputControl* current = mHost.ToolStack().Current();
    if (current && !current->ShouldStack())
    {
        mHost.ToolStack().RemoveCurrent(false);
        // Read again because the old pointer refers to the tool just removed, which may be gone.
        current = mHost.ToolStack().Current();
    }
    if (!current || current->GetID() != toolID)
        mHost.ToolStack().Install(MakeUnstackedTool(toolID), cIVQMView3DWin::kPushControl);
}

void cVQMViewCommands::StartNetworkTool(uint32 networkType)
{
    // Commands come here directly, so the check is needed even though StartNetworkItem's caller
    // has already made it. The player gets one message, since a refusal there never reaches this
    // point.
    if (RequireEstablishedCity())
        mHost.ToolStack().Install(
            new cVQMViewInputControlNetworkTool(cVQMViewInputControlNetworkTool::eNetworkType(networkType)),
            cIVQMView3DWin::kReplaceAllControls);
}

// Does not ask for an established city; a caller that needs one must check first.
void cVQMViewCommands::StartDispatchTool(uint32 dispatchType)
{
    mHost.ToolStack().Install(new cVQMViewInputControlDispatch(dispatchType),
                              cIVQMView3DWin::kReplaceAllControls);
}

void cVQMViewCommands::PlaceLotItem(uint32 item)
{
    // False leaves any open menu alone. The check for an established city is made in
    // StartCatalogItem on the way to StartLotPlacement.
    InvokeCatalogItemCommand(kLotCategory, item, false);
}

void cVQMViewCommands::InvokeZoningTool(uint32 zoneType)
{
    // Both the zone commands and the catalog rely on this check. The type is cast without a range
    // test, so callers must pass a valid one: the command table does, and the catalog stops at 15.
    if (RequireEstablishedCity())
        mHost.ToolStack().Install(new cVQMViewInputControlZone(cVQMViewInputControlZone::ZoneType(zoneType)),
                                  cIVQMView3DWin::kReplaceAllControls);
}

// Makes no check for an established city, so the brushes also work before there is one.
void cVQMViewCommands::InvokeLandscapeTool(uint32 brush, bool free)
{
    mHost.ToolStack().Install(new cVQMViewInputControlTerrainScrubber(brush, free),
                              cIVQMView3DWin::kReplaceAllControls);
}

// The torch, or the effect-disaster tool of the disaster's exemplar, which
// names its effect or its effect group and the kind of manager to bind.
void cVQMViewCommands::InvokeDisaster(uint32 disasterID)
{
    if (disasterID == kTorchDisaster)
    {
        mHost.ToolStack().Install(new cVQMViewInputControlTorch, cIVQMView3DWin::kReplaceAllControls);
        return;
    }
    // Held until the end of the function so that the property holder taken from it stays valid
    // while the tool is built. A disaster without an exemplar starts nothing.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({cIKZResExemplar::kType, kDisasterTuningGroup, disasterID});
    const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!holder)
        return;
    // The result of the read is not tested: an exemplar without this property gives the manager
    // type 0.
    uint32 type = 0;
    cKZPropertyHelp::GetPropertyValue(holder, kDisasterTypeProperty, type);
    cJXString name;
    uint32 group = 0;
    const bool named = cKZPropertyHelp::GetPropertyValue(holder, kDisasterEffectNameProperty, name);
    // The name comes first, and the group is read only when there is none. An exemplar with both
    // is run by name; one with neither stops here, before the current tools are replaced.
    if (!named && !cKZPropertyHelp::GetPropertyValue(holder, kDisasterEffectGroupProperty, group))
        return;
    // The tool is still configured after the stack has received it, so a reference is kept here
    // for those calls.
    const cJXAutoRefCount<cVQMViewInputControlEffectDisaster> tool(
        new cVQMViewInputControlEffectDisaster(holder));
    mHost.ToolStack().SetCurrent(tool, cIVQMView3DWin::kReplaceAllControls);
    if (named)
        tool->SetEffectName(name.ToChar());
    else
        tool->SetEffectGroupID(group);
    tool->SetDisasterManager(type);
}

// Tools go first; menus stay open until no tool is left.
void cVQMViewCommands::CancelToolsOrMenus()
{
    // One call undoes one layer. With a tool active and both menus open, the first cancel removes
    // all tools, the second closes the tertiary menu and the third the secondary one. A menu ID of
    // 0 means that none is open.
    if (!mHost.ToolStack().IsEmpty())
        mHost.ToolStack().RemoveAll(false);
    else if (mHost.Menus().GetOpenTertiaryMenuID() != 0)
        mHost.Menus().CloseTertiaryMenu();
    else if (mHost.Menus().GetOpenSecondaryMenuID() != 0)
        mHost.Menus().CloseSecondaryMenu();
}

void cVQMViewCommands::ToggleSignsAndLabels()
{
    cIVQMPropDeveloper* developer = WL::spPropDeveloper;
    if (!developer)
        return;
    cIVQMViewInputControl* current = mHost.ToolStack().Current();
    // Asked before the toggle, so visible means that this call is about to hide them. A sign or
    // label tool would then be working on things the player cannot see, and is taken off first;
    // other tools stay.
    if (developer->AreSignsAndLabelsVisible() && current && IsSignOrLabelTool(current->GetID()))
        mHost.ToolStack().RemoveAll(false);
    developer->ToggleSignsAndLabels();
}
