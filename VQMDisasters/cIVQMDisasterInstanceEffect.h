#pragma once
#include "VQMDisasters/cIVQMDisasterInstance.h"

// A disaster that a visual effect plays: it ends when its effect is stopped.
// The instance answers cIVQMDisasterInstance::kIID with this interface.
class cIVQMDisasterInstanceEffect : public cIVQMDisasterInstance
{
public:
    // Ends the disaster; a second call changes nothing.
    virtual bool Stop() = 0;
};
