#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMSim/Simulator/tVQMFaces.h"

// What the last release does: simulators shut down first, so that whatever
// they joined lets go of them; an object its owner holds by value or by a
// unique pointer counts references but is never deleted by them.
enum class eVQMLastRelease
{
    kDelete,
    kShutdownThenDelete,
    kOwnerDeletes,
};

// The identity and reference count of a VQMSim object that implements the
// interfaces it derives from, in their order. It answers each of them under
// its own ID unless the class names its table (a public `tFaces`, a
// tVQMFaces), and the base interface as the first. Unless its owner deletes
// it, the release that finds fewer than two references destroys the object.
template <class tSelf, eVQMLastRelease tLastRelease, class... tInterfaces>
class cVQMCountedObject : public tInterfaces...
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        void* face = FindFace(iid);
        if (!face)
            return false;
        *out = face;
        AddRef();
        return true;
    }

    uint32 AddRef() override { return ++mRefCount; }

    uint32 Release() override
    {
        if (tLastRelease == eVQMLastRelease::kOwnerDeletes)
            return mRefCount > 0 ? --mRefCount : 0;
        if (mRefCount > 1)
            return --mRefCount;
        // The last reference holds through Shutdown: unsubscribing and
        // leaving the clock may take and drop references of their own.
        if constexpr (tLastRelease == eVQMLastRelease::kShutdownThenDelete)
            static_cast<tSelf*>(this)->Shutdown();
        if constexpr (tLastRelease != eVQMLastRelease::kOwnerDeletes)
            delete this;
        return 0;
    }

protected:
    cVQMCountedObject() = default;
    // A copy is a new object: it starts with no references.
    cVQMCountedObject(const cVQMCountedObject& other) : tInterfaces(other)... {}
    cVQMCountedObject& operator=(const cVQMCountedObject&) { return *this; }
    ~cVQMCountedObject() override = default;

    uint32 mRefCount = 0;

private:
    void* FindFace(uint32 iid)
    {
        tSelf* self = static_cast<tSelf*>(this);
        if constexpr (requires { typename tSelf::tFaces; })
            return tSelf::tFaces::Find(self, iid);
        else
            return tVQMFaces<tInterfaces...>::Find(self, iid);
    }
};
