#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

#include <initializer_list>

// A codec's fixed description, from which its about entry builds the record.
struct GAboutValues
{
    uint32 code;
    uint32 flags;
    int32 firstNumber;
    int32 secondNumber;
    uint32 fileType;
    uint32 creator;
    std::initializer_list<const char*> extensions;
    const char* version;
    const char* shortName;
    const char* name;
    const char* longName;
    uint32 finalWord;
};

// A new about record (galloc) filled from the values, or null.
GABOUT* GNewAbout(const GAboutValues& values);
