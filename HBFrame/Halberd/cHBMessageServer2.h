/*
 * Binds the shared publish-and-subscribe core to reference-counted messages: Traits tells the core
 * what to queue, what to pass to a target and how to read a type. The queues keep a counted
 * reference and targets get the plain pointer, so a posted message lives until its delivery has
 * returned.
 */
#pragma once
#include "HBFrame/Halberd/cHBMessageServerCore.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

// Message server 2: sends at once, posts for its tick on the main thread,
// and delivers general posts to single targets at the next tick.
class cHBMessageServer2 : public cJXAddedFaces<cHBMessageServer2, cJXSystemService, cIHBMessageServer2>
{
public:
    static constexpr uint32 kCLSID = 0x252294E9;
    static constexpr uint32 kServiceID = 0x04FA845B;
    static constexpr int32 kPriority = 5000000;

    cHBMessageServer2();
    ~cHBMessageServer2() override = default;

    bool MessageSend(cIHBMessage2* message) override;
    bool MessagePost(cIHBMessage2* message, bool atFront) override;
    bool AddNotification(cIHBMessageTarget2* target, uint32 type) override;
    bool RemoveNotification(cIHBMessageTarget2* target, uint32 type) override;
    void GeneralMessagePostToTarget(cIHBMessage2* message, cIHBMessageTarget2* target) override;
    void CancelGeneralMessagePostsToTarget(cIHBMessageTarget2* target) override;
    bool OnTick(uint32 count) override;
    uint32 GetMessageQueueSize() override;
    void SetAlwaysClearQueueOnTick(bool always) override;
    uint32 GetRefCount() override;
    bool CreateMessage(uint32 classID, uint32 iid, void** out) override;

    bool Init() override;
    bool Shutdown() override;

private:
    struct Traits
    {
        using Target = cIHBMessageTarget2;
        using Held = cJXAutoRefCount<cIHBMessage2>;
        using Argument = cIHBMessage2*;
        // Type 0 subscribers come after those of the exact type: a message of type 5 goes to list
        // 5, then list 0, and a target in both is called twice. A message of type 0 goes to list 0
        // once.
        static constexpr bool kCatchAll = true;
        // Needs a real message. For a posted one the type is read at delivery, not when it is
        // queued.
        static uint32 TypeOf(cIHBMessage2* message) { return message->GetType(); }
    };

    cHBMessageServerCore<Traits> mCore;
};
