/*
 * Keeps the visible compass face in step with the city view's rotation. Attaching stores the
 * window and subscribes to two messages, detaching undoes both, and in between those messages lead
 * to UpdateRotation. A pressed face sends the view to rotation 0 without touching the faces, which
 * change when the view's own message arrives.
 */
#include "VQMUI/Views/cVQMCompassWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Views/VQMViewStateMessage.h"

#include <initializer_list>

bool cVQMCompassWinProc::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    // Both bases could stand for the unknown interface, so one is fixed to give callers the same
    // identity pointer each time.
    if (iid == cIHBUnknown::kIID || iid == cIHBWinProc::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMCompassWinProc::Release()
{
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

void cVQMCompassWinProc::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : {kMsgPostCityInit, kMsgViewRotatedOrZoomed})
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

bool cVQMCompassWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (message.mType == kAttached)
    {
        mpWindow = window;
        Subscribe(true);
        return true;
    }
    if (message.mType == kDetaching)
    {
        mpWindow = nullptr;
        Subscribe(false);
        return true;
    }
    // Other messages and buttons return false, which leaves them unhandled.
    if (message.mType != cHBMessage::Command || message.mData1 != cIHBWinBtn::BtnNotifyActivated ||
        !IsFace(uint32(message.mData2)))
        return false;
    if (WL::spView3D)
        WL::spView3D->SetRotation(0);
    return true;
}

bool cVQMCompassWinProc::IsFace(uint32 id) const
{
    // The window's own ID is excluded, since faces start one above it.
    return mpWindow && id > mpWindow->GetID() && mpWindow->GetChildWindowFromID(id) != nullptr;
}

bool cVQMCompassWinProc::DoMessage(cIHBMessage2* message)
{
    const uint32 type = message ? message->GetType() : 0;
    if (type == kMsgPostCityInit)
        UpdateRotation();
    else if (type == kMsgViewRotatedOrZoomed)
    {
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        // The message also reports zoom changes, which leave the faces as they are.
        if (VQMViewStateRotation(standard->GetVoid1()) != VQMViewStateRotation(standard->GetVoid2()))
            UpdateRotation();
    }
    else
        return false;
    return true;
}

void cVQMCompassWinProc::UpdateRotation()
{
    if (!mpWindow)
        return;
    int zoom = 0, rotation = 0;
    if (WL::spView3D)
        WL::spView3D->GetZoomAndRotation(zoom, rotation);
    const uint32 id = mpWindow->GetID();
    // The first missing ID ends the loop, so face IDs must have no gaps. Rotation 2 shows the face
    // at window ID + 3.
    for (uint32 k = 1;; ++k)
    {
        cIHBWin* face = mpWindow->GetChildWindowFromID(id + k);
        if (!face)
            break;
        face->SetFlag(cIHBWin::Visible, int(k - 1) == rotation);
    }
}
