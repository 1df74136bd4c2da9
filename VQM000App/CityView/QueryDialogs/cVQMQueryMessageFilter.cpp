/*
 * Draws a performance meter when a window that carries the meter parameter is painted.
 * SetPerformanceMeterValue stores the fraction on the window, and this filter reads it back at
 * paint time and passes it to DrawPerformanceMeter.
 */
#include "VQM000App/CityView/QueryDialogs/cVQMQueryMessageFilter.h"

#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"

bool cVQMQueryMessageFilter::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBWinMessageFilter::kIID)
        return false;
    *out = static_cast<cIHBWinMessageFilter*>(this);
    AddRef();
    return true;
}

uint32 cVQMQueryMessageFilter::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMQueryMessageFilter::DoMessage(cIHBWin* window, cHBMessage& message)
{
    float fraction = 0;
    // A window without the parameter is left to its normal painting, so the filter can be attached
    // to controls that are not meters.
    if (message.mType != cHBMessage::Paint || !window ||
        !cVQMViewInputControlQuery::GetFloatParam(window, cVQMViewInputControlQuery::kMeterParam, fraction))
        return false;
    cJXAutoRefCount<cIHBWinBMP> meter;
    if (!window->QueryInterface(cIHBWinBMP::kIID, meter.AsPPVoidParam()) || !meter)
        return false;
    cVQMViewInputControlQuery::DrawPerformanceMeter(meter, fraction);
    return true;
}
