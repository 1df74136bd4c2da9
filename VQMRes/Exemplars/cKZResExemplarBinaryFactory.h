#pragma once
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

// The exemplar factory that writes the binary form: what a saved city
// carries of the plug-in exemplars it uses.
class cKZResExemplarBinaryFactory : public cKZResExemplarFactory
{
public:
    cKZResExemplarBinaryFactory() { SetWriteMode(false); }
};
