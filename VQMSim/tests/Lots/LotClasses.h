/*
 * Lets code that creates objects by class ID get real lots and zone developers. The scoped class
 * makes its own framework the current one, starts it and registers the director, and its
 * destructor undoes this. Its destructor sets the current framework to null, so two of these must
 * not overlap.
 */
#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

// Lots and the zone developer, as the game's director makes them by class
// ID.
class cLotClassesDirector : public cJXCOMDllDirector
{
public:
    cLotClassesDirector()
    {
        AddCls(cVQMLot::kCLSID, []() -> cIHBUnknown* { return static_cast<cIVQMLot*>(new cVQMLot); });
        AddCls(cVQMZoneDeveloper::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMZoneDeveloper*>(new cVQMZoneDeveloper); });
    }
    uint32 GetDirectorID() const override { return 0x7E5D3A02; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// A framework whose class registry makes lots while this lives.
class cScopedLotClasses
{
public:
    cScopedLotClasses()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
    }
    ~cScopedLotClasses()
    {
        // The constructor's steps in reverse: the director leaves the registry while the framework
        // is still running and both members still exist.
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        mFramework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
    }
    // The framework pointer and the registry hold addresses of this object's members, which a copy
    // would not share.
    cScopedLotClasses(const cScopedLotClasses&) = delete;
    cScopedLotClasses& operator=(const cScopedLotClasses&) = delete;

private:
    cHBFramework mFramework;
    cLotClassesDirector mDirector;
};
