#pragma once
#include "VQMRes/Exemplars/cIKZResExemplarCohort.h"
#include "VQMRes/Exemplars/cKZResPropertySetOf.h"

// A cohort: properties shared by the exemplars (and cohorts) below it.
class cKZResExemplarCohort : public cKZResPropertySetOf<cIKZResExemplarCohort>
{
public:
    static constexpr uint32 kChangedMessage = 0x853D11F1;

    cIKZResExemplarCohort* GetParent() override { return GetParentCohort(); }
    void SetParent(cIKZResExemplarCohort* parent, bool notify) override { SetParentCohort(parent, notify); }

protected:
    uint32 GetChangeMessageType() const override { return kChangedMessage; }
    const char* GetTagName() const override { return " Exemplar Cohort "; }
};
