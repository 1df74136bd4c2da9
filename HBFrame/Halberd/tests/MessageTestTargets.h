#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// One delivery as seen by a test: which target got which message type.
struct Delivery
{
    std::string target;
    uint32 type;
    bool operator==(const Delivery&) const = default;
    friend void PrintTo(const Delivery& d, std::ostream* out) { *out << d.target << ":" << d.type; }
};

// A target of either server that logs what it receives and may run a hook
// from inside its handler. It lives on the stack, so releases never free it.
template <class tInterface, class tMessage> class RecordingTarget : public tInterface
{
public:
    RecordingTarget(std::string name, std::vector<Delivery>& log) : mName(std::move(name)), mLog(log) {}

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    bool DoMessage(tMessage message) override
    {
        mLog.push_back({mName, TypeOf(message)});
        if (mOnMessage)
            mOnMessage();
        return true;
    }

    uint32 mRefCount = 0;
    std::function<void()> mOnMessage;

private:
    static uint32 TypeOf(cIHBMessage2* message) { return message->GetType(); }
    static uint32 TypeOf(const cHBMessage& message) { return message.mType; }

    std::string mName;
    std::vector<Delivery>& mLog;
};

using Target2 = RecordingTarget<cIHBMessageTarget2, cIHBMessage2*>;
using Target1 = RecordingTarget<cIHBMessageTarget, cHBMessage&>;

inline cJXAutoRefCount<cJXMessage2Standard> MakeMessage(uint32 type, uint64 data1 = 0)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetData1(data1);
    return message;
}
