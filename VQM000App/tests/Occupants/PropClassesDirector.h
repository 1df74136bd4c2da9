#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"

// The prop classes the prop manager makes by class ID.
class cPropClassesDirector : public cJXCOMDllDirector
{
public:
    cPropClassesDirector()
    {
        AddCls(cVQMPropOccupant::kCLSID, &ZADID_CreatecVQMPropOccupant);
        AddCls(cVQMTextDecalOccupant::kCLSID, &ZADID_CreatecVQMTextDecalOccupant);
    }
    uint32 GetDirectorID() const override { return 0x7E5790B1; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// A framework whose class registry makes a director's classes while this
// lives.
template <class tDirector> class cScopedClassesOf
{
public:
    cScopedClassesOf()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
    }
    ~cScopedClassesOf()
    {
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        mFramework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
    }
    cScopedClassesOf(const cScopedClassesOf&) = delete;
    cScopedClassesOf& operator=(const cScopedClassesOf&) = delete;

private:
    cHBFramework mFramework;
    tDirector mDirector;
};

// The prop classes the prop manager makes.
using cScopedPropClasses = cScopedClassesOf<cPropClassesDirector>;
