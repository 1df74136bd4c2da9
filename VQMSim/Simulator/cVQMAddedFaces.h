#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMSim/Simulator/tVQMFaces.h"

// A class that adds interfaces to a base that already counts its references
// (a simulator shape, or a library's holder): it answers the added
// interfaces, each under its own ID unless the class names its table (a
// public `tFaces`), and every other ID as its base does, with the base's
// count. It takes its base's constructors.
template <class tSelf, class tCountedBase, class... tAddedInterfaces>
class cVQMAddedFaces : public tCountedBase, public tAddedInterfaces...
{
public:
    using tCountedBase::tCountedBase;

    bool QueryInterface(uint32 iid, void** out) override
    {
        void* face = FindFace(iid);
        if (!face)
            return tCountedBase::QueryInterface(iid, out);
        *out = face;
        tCountedBase::AddRef();
        return true;
    }

    uint32 AddRef() override { return tCountedBase::AddRef(); }
    uint32 Release() override { return tCountedBase::Release(); }

protected:
    ~cVQMAddedFaces() override = default;

private:
    void* FindFace(uint32 iid)
    {
        tSelf* self = static_cast<tSelf*>(this);
        if constexpr (requires { typename tSelf::tFaces; })
            return tSelf::tFaces::Find(self, iid);
        else
            return tVQMListedFaces<tAddedInterfaces...>::Find(self, iid);
    }
};
