#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIKZResExemplar;

// A caller's question to the exemplar cache: which exemplars belong in its
// result, and whether the cache keeps the result up to date.
class cIKZExemplarCacheQueryDef : public cIHBUnknown
{
public:
    // 0 is not a valid ID for a retained query.
    virtual uint32 GetQueryID() = 0;
    virtual bool IsExemplarIncluded(cIKZResExemplar* exemplar) = 0;
    virtual bool IsRetained() = 0;
    // Rerun whenever the cache's content changes.
    virtual bool IsAutoUpdate() = 0;
};
