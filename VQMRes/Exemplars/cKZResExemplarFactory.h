#pragma once
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResRecordFactory.h"

// Builds exemplars from their records and writes them back.
class cKZResExemplarFactory : public cKZResRecordFactory
{
protected:
    uint32 GetResourceType() const override { return cIKZResExemplar::kType; }
    char GetSignatureLetter() const override { return 'E'; }
    cKZResPropertySet* MakeResource() const override { return new cKZResExemplar; }
};
