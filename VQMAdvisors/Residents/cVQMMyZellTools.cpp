#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlChangeHouse.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlChangeJob.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlDispatch.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlMoveIn.h"
#include "VQMLib/Windows/WLAccessors.h"

// The tools a resident puts on the city view for the player.

namespace nsMyZellTools
{
// The city view's tool stack operation that puts a tool on top.
constexpr int kPushTool = 2;

template <class tTool> cJXAutoRefCount<cVQMViewInputControl> MakeBuildingTool(cIVQMMyZell* resident)
{
    cJXAutoRefCount<tTool> tool(new tTool);
    if (!tool->Init(resident))
        return nullptr;
    return cJXAutoRefCount<cVQMViewInputControl>(tool.operator->());
}

// The started tool goes on top of the city view; false without either.
bool Push(cIVQMViewInputControl* tool)
{
    cIVQMView3DWin* view = WL::spView3D;
    return tool && view && view->SetCurrentViewInputControl(tool, kPushTool);
}
} // namespace nsMyZellTools

bool cVQMMyZell::share_new_tool(cIVQMViewInputControl* tool)
{
    if (!nsMyZellTools::Push(tool))
        return false;
    ShareViewInput(tool);
    return true;
}

bool cVQMMyZell::CreateMoveInTool()
{
    return share_new_tool(nsMyZellTools::MakeBuildingTool<cVQMMyZellInputControlMoveIn>(this));
}

bool cVQMMyZell::CreateChangeHouseTool()
{
    return share_new_tool(nsMyZellTools::MakeBuildingTool<cVQMMyZellInputControlChangeHouse>(this));
}

bool cVQMMyZell::CreateChangeJobTool()
{
    return share_new_tool(nsMyZellTools::MakeBuildingTool<cVQMMyZellInputControlChangeJob>(this));
}

cJXAutoRefCount<cVQMViewInputControl> cVQMMyZell::make_dispatch_tool()
{
    cJXAutoRefCount<cVQMMyZellInputControlDispatch> tool(new cVQMMyZellInputControlDispatch(this));
    if (!tool->Init())
        return nullptr;
    return cJXAutoRefCount<cVQMViewInputControl>(tool.operator->());
}

bool cVQMMyZell::CreateDispatchTool()
{
    return share_new_tool(make_dispatch_tool());
}

// The residents' messages about the player's tools: cancelling the shared
// tool (for everyone, or for this resident's advisor), and a dispatch tool
// asked for this resident.
bool cVQMMyZell::do_tool_message(cIHBMessage2* message)
{
    const uint32 type = message ? message->GetType() : 0;
    if (type != kMsgRemoveTool && type != kMsgRemoveToolToo && type != kMsgOpenDispatchTool)
        return false;
    if (type == kMsgOpenDispatchTool)
    {
        if (mRecord.state != kNotInCity)
            nsMyZellTools::Push(make_dispatch_tool());
        return true;
    }
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    const uint32 addressee =
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) && standard
            ? uint32(standard->GetData1())
            : 0;
    if (addressee == 0 || addressee == uint32(GetID()))
        CancelViewInput();
    return true;
}
