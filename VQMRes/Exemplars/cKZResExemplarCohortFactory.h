#pragma once
#include "VQMRes/Exemplars/cKZResExemplarCohort.h"
#include "VQMRes/Exemplars/cKZResRecordFactory.h"

// Builds cohorts from their records and writes them back.
class cKZResExemplarCohortFactory : public cKZResRecordFactory
{
protected:
    uint32 GetResourceType() const override { return cIKZResExemplarCohort::kType; }
    char GetSignatureLetter() const override { return 'C'; }
    cKZResPropertySet* MakeResource() const override { return new cKZResExemplarCohort; }
};
