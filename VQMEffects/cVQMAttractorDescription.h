#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMEffects/cVQMComponentDescriptionT.h"

// Automata drawn to the effect: a controller template, or a group of them.
class cVQMAttractorDescription : public cVQMComponentDescriptionT<kVQMComponentAttractor>
{
public:
    cJXString mName;
    bool mbIsGroup = false;
};
