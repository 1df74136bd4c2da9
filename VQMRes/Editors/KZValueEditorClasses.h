#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBUnknown;

// The classes of the exemplar editor views that the resource library's
// director registers: each maker answers a new object without a reference,
// which the registry then asks for the interface wanted.
struct tKZEditorClass
{
    uint32 classID;
    cIHBUnknown* (*make)();
};

const std::vector<tKZEditorClass>& KZValueEditorClasses();
