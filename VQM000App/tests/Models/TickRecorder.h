/*
 * Receives tick messages and turns each one into a plain record that a test can read afterwards.
 * DoMessage unpacks the message into mTicks, then appends the recorder's name to the shared call
 * log if one is set, then runs mOnTick. Since the log pointer is static, several recorders write
 * to one list, which shows the order they were called in. Saving covers just the name, so a
 * recorder that is read back can be told apart by it.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"

#include <bit>
#include <functional>
#include <vector>

// A tick target that keeps the elapsed times it was handed, runs an action
// on each tick if it has one, and saves a name of its own.
class cTickRecorder : public cIHBMessageTarget2, public cIHBSerializable, public cJXRefCount
{
public:
    static constexpr uint32 kCLSID = 0x7E5A7100;

    struct Tick
    {
        uint32 type;
        uint64 microseconds;
        float milliseconds;
        void* first;
        cIHBUnknown* object;
    };

    explicit cTickRecorder(uint32 name = 0) : mName(name) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Both interfaces lead to cIHBUnknown, so the message target side is the one that answers
        // for it, giving callers a single identity pointer.
        if (iid == cIHBMessageTarget2::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIHBMessageTarget2*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
        // The low 32 bits of the third data slot are reinterpreted as a float, not converted:
        // 0x3F800000 gives 1.0f.
        mTicks.push_back({message->GetType(), standard->GetData2(),
                          std::bit_cast<float>(uint32(standard->GetData3())), standard->GetVoid1(),
                          standard->GetIHBUnknown()});
        if (spCallLog)
            spCallLog->push_back(mName);
        // Runs after the tick is stored and logged, so the action already sees this tick in
        // mTicks.
        if (mOnTick)
            mOnTick();
        return true;
    }

    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(mName);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override { return stream.GetUint32(mName); }
    uint32 GetHBCLSID() const override { return kCLSID; }

    std::vector<uint64> Elapsed() const
    {
        std::vector<uint64> elapsed;
        for (const Tick& tick : mTicks)
            elapsed.push_back(tick.microseconds);
        return elapsed;
    }

    uint32 mName;
    std::vector<Tick> mTicks;
    std::function<void()> mOnTick;
    // When set, every recorder adds its name on each call.
    static inline std::vector<uint32>* spCallLog = nullptr;
};
