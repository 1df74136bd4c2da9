#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "VQMLib/Windows/WLAccessors.h"

// What the demand and trend bars share: each answers its own interface, the
// window's and the message target's, and hears message server 2 while it is
// initialised.

template <class tFace, class tBar> bool VQMQueryListeningBar(tBar& bar, uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid == 1 || iid == tFace::kIID)
        *out = static_cast<tFace*>(&bar);
    else if (iid == cIHBWin::kIID)
        *out = static_cast<cIHBWin*>(&bar);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(&bar);
    else
        return false;
    bar.AddRef();
    return true;
}

// Subscribes the bar to the types, or unsubscribes it, once each way.
template <class tTypes>
void VQMListenForBar(cIHBMessageTarget2* bar, const tTypes& types, bool& subscribed, bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || subscribed == on)
        return;
    HBSetNotifications(*server, bar, types, on);
    subscribed = on;
}
