#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// One class a game director makes known to the class registry. The ID is
// stored in saved cities, so it never changes. The creator stays null until
// the subsystem that builds the class is in place.
struct VQMClassTableEntry
{
    uint32 classID;
    const char* className;
    // The subsystem that builds the class; 0 for none.
    uint32 subsystem;
    cJXCOMDllDirector::Creator creator;
};

// A creator for a table: a new object of class T with no reference, seen
// through its interface tFace.
template <class T, class tFace> cIHBUnknown* VQMMakeClass()
{
    return static_cast<tFace*>(new T());
}
