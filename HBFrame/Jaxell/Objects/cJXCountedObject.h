#pragma once
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Objects/tJXFaces.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What the last release does: an object that joined others (a simulator on
// the clock, say) shuts down first, so that they let go of it; an object its
// owner holds by value or by a unique pointer counts references but is never
// deleted by them.
enum class eJXLastRelease
{
    kDelete,
    kShutdownThenDelete,
    kOwnerDeletes,
};

// The identity and reference count of an object that implements the
// interfaces it derives from, in their order. It answers each of them under
// its own ID unless the class names its table (a public `tFaces`, a
// tJXFaces), and the base interface as the first. Unless its owner deletes
// it, the release that finds fewer than two references destroys the object.
template <class tSelf, eJXLastRelease tLastRelease, class... tInterfaces>
class cJXCountedObject : public tInterfaces...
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
        if (tLastRelease == eJXLastRelease::kOwnerDeletes)
            return nJXRefCount::RemoveRef(mRefCount);
        if (mRefCount > 1)
            return --mRefCount;
        // The last reference holds through Shutdown: unsubscribing and
        // leaving the clock may take and drop references of their own.
        if constexpr (tLastRelease == eJXLastRelease::kShutdownThenDelete)
            static_cast<tSelf*>(this)->Shutdown();
        if constexpr (tLastRelease != eJXLastRelease::kOwnerDeletes)
            delete this;
        return 0;
    }

protected:
    cJXCountedObject() = default;
    // A copy is a new object: it starts with no references.
    cJXCountedObject(const cJXCountedObject& other) : tInterfaces(other)... {}
    cJXCountedObject& operator=(const cJXCountedObject&) { return *this; }
    ~cJXCountedObject() override = default;

    uint32 mRefCount = 0;

private:
    void* FindFace(uint32 iid)
    {
        tSelf* self = static_cast<tSelf*>(this);
        if constexpr (requires { typename tSelf::tFaces; })
            return tSelf::tFaces::Find(self, iid);
        else
            return tJXFaces<tInterfaces...>::Find(self, iid);
    }
};
