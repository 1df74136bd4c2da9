#pragma once
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResPropertySetOf.h"

// An exemplar: the property set of one kind of thing, answering also for
// the properties of its cohort chain.
class cKZResExemplar : public cKZResPropertySetOf<cIKZResExemplar>
{
public:
    static constexpr uint32 kChangedMessage = 0xC53D10AA;

    cIKZResExemplarCohort* GetCohort() override { return GetParentCohort(); }
    void SetCohort(cIKZResExemplarCohort* cohort, bool notify) override { SetParentCohort(cohort, notify); }

protected:
    uint32 GetChangeMessageType() const override { return kChangedMessage; }
    const char* GetTagName() const override { return " Exemplar "; }
    bool ReservesForLocals() const override { return true; }
};
