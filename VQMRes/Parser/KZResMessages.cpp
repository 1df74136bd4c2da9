/*
 * Creates a standard message, fills it and queues it, with both public functions going through
 * Post. The WL server is used where one is set and JX::MS2() otherwise. Without a server, or when
 * no message can be created, the notice is dropped and the caller is not told.
 */
#include "VQMRes/Parser/KZResMessages.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// fill sets the message's content before it is posted.
template <class tFill> void Post(uint32 type, tFill fill)
{
    cIHBMessageServer2* server = WL::spMS2 ? WL::spMS2 : JX::MS2();
    cJXAutoRefCount<cIHBMessage2Standard> message;
    if (!server || !server->CreateMessage(cJXMessage2Standard::kCLSID, cIHBMessage2Standard::kIID,
                                          message.AsPPVoidParam()))
        return;
    message->SetType(type);
    fill(*message);
    server->MessagePost(message, false);
}
} // namespace

void KZResPostMessage(uint32 type)
{
    Post(type, [](cIHBMessage2Standard&) {});
}

void KZResPostChangeMessage(uint32 type, const cHBPersistResourceKey& key, cIHBSerializable* changed)
{
    // Capturing by reference is enough because Post runs the lambda before it returns.
    Post(type,
         [&](cIHBMessage2Standard& message)
         {
             message.SetData1(key.group);
             message.SetData2(key.instance);
             message.SetExtra(changed);
         });
}
