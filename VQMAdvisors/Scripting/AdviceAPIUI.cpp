// The advice scripts' functions that act on the city view as the player's
// own clicks do: each sends the view window the message a click would.
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/AdviceAPIFunctions.h"
#include "VQMAdvisors/Scripting/cAdviceCallArguments.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace nsAdviceAPI
{
namespace
{
// Goes out as the first data word of a Command message; one of the four item values below follows
// as the second word and the script's number as the third.
constexpr uint32 kCatalogItemCommand = 0x49D993D4;
constexpr uint32 kNetworkItem = 0x4A2B2467;
constexpr uint32 kZoneItem = 0x4A2B2466;
constexpr uint32 kBuildingItem = 0x6A2B245F;
constexpr uint32 kFloraItem = 0xEA5AD08D;
// These three values are message types themselves, not data of a Command: the script's number
// travels as the first data word and the other two are 0.
constexpr uint32 kBudgetWindowMessage = 0xEA5BDFBC;
constexpr uint32 kDataMapWindowMessage = 0x6A5BDFCD;
constexpr uint32 kGraphWindowMessage = 0x6A720993;

cIHBWin* ViewWindow()
{
    cIVQMView3DWin* view = WL::spView3D;
    return view ? view->AsIHBWin() : nullptr;
}

// The number at the top of the stack, when there is a view to send to.
cIHBWin* ViewCall(lua_State* L, uint64& value)
{
    // A missing argument, a non-number or a NaN gives null just as a missing view does, so callers
    // have one test to make.
    const cAdviceCallArguments args(L);
    return args.IsValid() && args.ReadUint64(-1, value) ? ViewWindow() : nullptr;
}

// Sends the view's window the message made of the number at the top of the
// stack.
template <class Make> int SendToView(lua_State* L, Make make)
{
    uint64 value = 0;
    // The message is built only once both the number and the window are there. The script gets no
    // results either way, so it cannot tell whether a message went out.
    if (cIHBWin* window = ViewCall(L, value))
    {
        cHBMessage message = make(value);
        window->DoMessage(message);
    }
    return 0;
}

int PickCatalogItem(lua_State* L, uint32 itemType)
{
    return SendToView(L,
                      [itemType](uint64 id) {
                          return cHBMessage{cHBMessage::Command, kCatalogItemCommand, itemType, id};
                      });
}

int OpenWindow(lua_State* L, uint32 type)
{
    return SendToView(L, [type](uint64 page) { return cHBMessage{type, page, 0, 0}; });
}
} // namespace

int LUAExtension_tool_plop_network(lua_State* L)
{
    return PickCatalogItem(L, kNetworkItem);
}

int LUAExtension_tool_plop_zone(lua_State* L)
{
    return PickCatalogItem(L, kZoneItem);
}

int LUAExtension_tool_plop_building(lua_State* L)
{
    return PickCatalogItem(L, kBuildingItem);
}

int LUAExtension_tool_plop_flora(lua_State* L)
{
    return PickCatalogItem(L, kFloraItem);
}

int LUAExtension_tool_button(lua_State* L)
{
    const cAdviceCallArguments args(L);
    uint64 button = 0;
    // Exactly one argument is required here, unlike the calls above, which read the last argument
    // however many are given. Button 0 is refused.
    if (args.Count() != 1 || !args.ReadUint64(-1, button) || button == 0)
        return 0;
    cIHBWin* window = ViewWindow();
    cJXAutoRefCount<cIHBWinMessageFilter> filter;
    if (!window || !window->QueryInterface(cIHBWinMessageFilter::kIID, filter.AsPPVoidParam()))
        return 0;
    // The notification goes to the window's message filter, with the window passed along, and not
    // to the window's own DoMessage. For tool button 5 the data words are kStandardNotification, 5
    // and 0.
    cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, button, 0};
    filter->DoMessage(window, message);
    return 0;
}

int LUAExtension_window_budget(lua_State* L)
{
    return OpenWindow(L, kBudgetWindowMessage);
}

int LUAExtension_window_map(lua_State* L)
{
    return OpenWindow(L, kDataMapWindowMessage);
}

int LUAExtension_window_query(lua_State* L)
{
    const cAdviceCallArguments args(L);
    // Each step may come up empty: the argument may be no subject, the subject may hold no object,
    // and the object may be no occupant. The dialog opens only when the whole chain holds.
    cIVQMAdviceSubject* subject = args.Subject(-1);
    cIHBUnknown* object = subject ? subject->GetObjectA() : nullptr;
    cIVQMView3DWin* view = WL::spView3D;
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (view && object && object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        view->DoQueryDialog(occupant);
    return 0;
}

int LUAExtension_window_graph(lua_State* L)
{
    return OpenWindow(L, kGraphWindowMessage);
}
} // namespace nsAdviceAPI
