#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <set>

// A sound heard from several places, each named by a source ID.
class cIHBSndMultipleSources : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xDD583E2D;

    virtual std::set<uint32> SourceList() = 0;
    virtual bool AddSource(uint32 id) = 0;
    // False when the source was not there.
    virtual bool RemoveSource(uint32 id) = 0;
    virtual bool RemoveAllSources() = 0;
    virtual bool UpdateSources() = 0;
};
