#pragma once
#include "HBFrame/Jaxell/Objects/tJXFaces.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A class that adds interfaces to a base that already counts its references
// (a counted object, or a library's holder): it answers the added
// interfaces, each under its own ID unless the class names its table (a
// public `tFaces`), and every other ID as its base does, with the base's
// count; an answer takes its reference through the object's AddRef, however
// far down it is overridden. It takes its base's constructors.
template <class tSelf, class tCountedBase, class... tAddedInterfaces>
class cJXAddedFaces : public tCountedBase, public tAddedInterfaces...
{
public:
    using tCountedBase::tCountedBase;

    bool QueryInterface(uint32 iid, void** out) override
    {
        void* face = FindFace(iid);
        if (!face)
            return tCountedBase::QueryInterface(iid, out);
        *out = face;
        AddRef();
        return true;
    }

    uint32 AddRef() override { return tCountedBase::AddRef(); }
    uint32 Release() override { return tCountedBase::Release(); }

protected:
    ~cJXAddedFaces() override = default;

private:
    void* FindFace(uint32 iid)
    {
        tSelf* self = static_cast<tSelf*>(this);
        if constexpr (requires { typename tSelf::tFaces; })
            return tSelf::tFaces::Find(self, iid);
        else
            return tJXListedFaces<tAddedInterfaces...>::Find(self, iid);
    }
};
