#pragma once
#include "HBFrame/Halberd/cHBMessageServerCore.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

// Message server 1: the twin of message server 2 for window-message records,
// delivered only to the subscribers of a record's exact type.
class cHBMessageServer : public cJXAddedFaces<cHBMessageServer, cJXSystemService, cIHBMessageServer>
{
public:
    static constexpr uint32 kCLSID = 0x04063236;
    static constexpr uint32 kServiceID = 0x64063387;
    static constexpr int32 kPriority = 5000000;

    cHBMessageServer();
    ~cHBMessageServer() override = default;

    bool MessageSend(const cHBMessage& message) override;
    bool MessagePost(const cHBMessage& message, bool atFront) override;
    bool AddNotification(cIHBMessageTarget* target, uint32 type) override;
    bool RemoveNotification(cIHBMessageTarget* target, uint32 type) override;
    // The post holds a reference to the target until it is delivered or
    // cancelled, so a target released meanwhile is never called dangling.
    void GeneralMessagePostToTarget(const cHBMessage& message, cIHBMessageTarget* target) override;
    void CancelGeneralMessagePostsToTarget(cIHBMessageTarget* target) override;
    bool OnTick(uint32 count) override;
    uint32 GetMessageQueueSize() override;
    void SetAlwaysClearQueueOnTick(bool always) override;

    bool Init() override;
    bool Shutdown() override;

private:
    struct Traits
    {
        using Target = cIHBMessageTarget;
        using Held = cHBMessage;
        using Argument = cHBMessage&;
        static constexpr bool kCatchAll = false;
        static uint32 TypeOf(const cHBMessage& message) { return message.mType; }
    };

    cHBMessageServerCore<Traits> mCore;
};
