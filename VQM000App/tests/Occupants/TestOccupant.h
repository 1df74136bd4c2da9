#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

// What happened to test occupants, in order: the messages they posted, and
// their Init and Shutdown calls.
struct OccupantEvent
{
    static constexpr uint32 kInit = 1;
    static constexpr uint32 kShutdown = 2;

    uint32 what;
    const cIVQMOccupant* occupant;
    uint32 extra;
    bool operator==(const OccupantEvent&) const = default;
};

// An occupant with an x/z box, an atomic reference count, a property holder
// and a record of its own (box, manager box, flags), logging what happens
// to it. The count of live ones shows leaks and over-releases.
class cTestOccupant : public cFakeOccupant, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0071;

    cTestOccupant() { ++sLive; }
    cTestOccupant(float x1, float z1, float x2, float z2, uint32 type = kTypeBuilding) : cTestOccupant()
    {
        SetBox(x1, z1, x2, z2);
        mType = type;
    }
    ~cTestOccupant() override { --sLive; }

    void SetBox(float x1, float z1, float x2, float z2, float y1 = 0.0f, float y2 = 10.0f)
    {
        const float min[3] = {x1, y1, z1}, max[3] = {x2, y2, z2};
        std::copy(min, min + 3, mMin);
        std::copy(max, max + 3, mMax);
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBUnknown::kIID || iid == cIVQMOccupant::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        const uint32 count = --mRefCount;
        if (count == 0)
            delete this;
        return count;
    }
    uint32 RefCount() const { return mRefCount; }

    bool Init() override
    {
        Log(OccupantEvent::kInit, 0);
        if (sOnInit)
            sOnInit(*this);
        return cFakeOccupant::Init();
    }
    bool Shutdown() override
    {
        Log(OccupantEvent::kShutdown, 0);
        return cFakeOccupant::Shutdown();
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return mbHolder ? &mHolder : nullptr; }
    void PostOccupantMessage(uint32 type, uint32 extra) override
    {
        Log(type, extra);
        if (mOnPost)
            mOnPost();
    }

    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(mType);
        stream.SetUint8(uint8(mFlags));
        for (int axis = 0; axis < 3; ++axis)
        {
            stream.SetFloat32(mMin[axis]);
            stream.SetFloat32(mMax[axis]);
        }
        stream.SetVoid(mManagerBox, 4);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        uint8 flags = 0;
        stream.GetUint32(mType);
        stream.GetUint8(flags);
        mFlags = flags;
        for (int axis = 0; axis < 3; ++axis)
        {
            stream.GetFloat32(mMin[axis]);
            stream.GetFloat32(mMax[axis]);
        }
        stream.GetVoid(mManagerBox, 4);
        return !stream.GetError();
    }
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Logging is off unless a test gives a log; it is kept under a lock, as
    // occupants may be filed from two threads.
    static void SetLog(std::vector<OccupantEvent>* log)
    {
        std::lock_guard guard(sLogLock);
        spLog = log;
    }
    static void RegisterClass()
    {
        class cDirector : public cJXCOMDllDirector
        {
        public:
            cDirector()
            {
                AddCls(kCLSID,
                       []() -> cIHBUnknown* { return static_cast<cIVQMOccupant*>(new cTestOccupant); });
            }
            uint32 GetDirectorID() const override { return 0x7E5AD7; }
        };
        // Kept for the process, as the director tree does not own it.
        static cDirector* director = []
        {
            auto* made = new cDirector;
            JXGetCOMDllDirector()->AddDirector(made);
            return made;
        }();
        (void)director;
    }

    static inline std::atomic<int> sLive{0};
    bool mbHolder = true;
    // Called as each message is posted.
    std::function<void()> mOnPost;
    // Called on every occupant's Init, loaded ones included.
    static inline std::function<void(cTestOccupant&)> sOnInit;

private:
    void Log(uint32 what, uint32 extra)
    {
        std::lock_guard guard(sLogLock);
        if (spLog)
            spLog->push_back({what, this, extra});
    }

    std::atomic<uint32> mRefCount{0};
    cKZPropertyHolder mHolder;
    static inline std::mutex sLogLock;
    static inline std::vector<OccupantEvent>* spLog = nullptr;
};
