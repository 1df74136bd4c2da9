#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMEffectsCollection;

// A whole effects collection kept in one package record.
class cIVQMEffectsResource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA51189B;

    virtual void SetName(const char* name) = 0;
    virtual const char* Name() const = 0;
    // Merges the resource's descriptions into the target.
    virtual void AddToCollection(cIVQMEffectsCollection* target) = 0;
};
