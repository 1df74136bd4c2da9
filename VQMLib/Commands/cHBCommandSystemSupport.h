#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cIHBCommandParameterSet;

// What the script command sets share: each command is a message type of
// message server 2 that the set subscribes to, and a name registered with
// the command server. A command message carries the input parameter set as
// its first pointer and the output set as its second.
class cHBCommandSystemSupport : public cIHBMessageTarget2
{
public:
    cHBCommandSystemSupport(const cHBCommandSystemSupport&) = delete;
    cHBCommandSystemSupport& operator=(const cHBCommandSystemSupport&) = delete;

    // Counts by hand: the last release goes through FinalRelease instead of deleting.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

protected:
    // Command outcomes as the set's output status.
    static constexpr int32 kStatusDone = 0;
    static constexpr int32 kStatusNotYet = 1;
    static constexpr int32 kStatusFailed = 2;

    cHBCommandSystemSupport() = default;
    virtual ~cHBCommandSystemSupport() = default;
    virtual void FinalRelease();

    // Declares a command; the constructor of a set declares all of its own.
    void AddCommand(uint32 id, const char* name);
    // Subscribes every command on message server 2 and registers it by name.
    void StartCommands();
    void StopCommands();

    // The parameter sets of a command message; false for any other message.
    static bool GetCommandCall(cIHBMessage2* message, cIHBCommandParameterSet*& in,
                               cIHBCommandParameterSet*& out);
    // A parameter as text; empty when absent.
    static cJXString ParameterText(cIHBCommandParameterSet& in, uint32 id);

    bool mbInitialized = false;

private:
    struct cCommandName
    {
        uint32 mID;
        const char* mName;
    };

    uint32 mRefCount = 0;
    cJXAutoMsg2Notification mNotifications;
    std::vector<cCommandName> mCommands;
};
