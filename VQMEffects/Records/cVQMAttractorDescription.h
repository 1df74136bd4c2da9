#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMEffects/Records/cVQMStoredDescriptionT.h"

// Automata drawn to the effect: a controller template, or a group of them.
class cVQMAttractorDescription
    : public cVQMStoredDescriptionT<cVQMAttractorDescription, kVQMComponentAttractor>
{
public:
    cJXString mName;
    bool mbIsGroup = false;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U16Ignored();
        stream.String(self.mName);
        stream.U8(self.mbIsGroup);
    }

    cIVQMComponentEffect* Instantiate() override;
};
