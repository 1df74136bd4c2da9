/*
 * Keeps a director in the class registry for the length of a scope: the framework is installed
 * before its COM object starts and the director is added last, and the destructor undoes those
 * steps in reverse order.
 */
#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

// A framework whose class registry makes the director's classes while this
// lives.
template <class tDirector> class cScopedClassDirector
{
public:
    cScopedClassDirector()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
    }
    ~cScopedClassDirector()
    {
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        mFramework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
    }
    cScopedClassDirector(const cScopedClassDirector&) = delete;
    cScopedClassDirector& operator=(const cScopedClassDirector&) = delete;

private:
    // Declared first, so it is destroyed after mDirector.
    cHBFramework mFramework;
    tDirector mDirector;
};
