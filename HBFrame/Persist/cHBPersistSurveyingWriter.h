#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cIHBPersistResource2.h"
#include "HBFrame/Persist/cIHBPersistSurveyorWriter.h"

#include <vector>

// Base of the writers that survey a graph and then write it: WriteRoot
// surveys with a surveyor from the class registry (made here when there is
// no registry), lets the writer write, flushes and tells every dependent
// resource. A nested WriteRoot works on its own surveyor.
class cHBPersistSurveyingWriter : public cJXCountedInterface<cIHBPersistWriter>
{
public:
    bool WriteRoot(cIHBPersistResource2* resource, cIHBOStream* stream) override;
    bool WriteObjectRef(const char* name, cIHBPersistSerializableReferent* referent) override = 0;
    // Asks the object for its referent interface.
    bool WriteObjectRef(const char* name, cIHBUnknown* object) override;
    cIHBOStream* OutputStream() override;

    ~cHBPersistSurveyingWriter() override = default;

protected:
    // Writes the surveyed graph to out.
    virtual bool WriteSurveyed(cIHBPersistSurveyorWriter& surveyor, cIHBOStream& out) = 0;
    // The surveyor of the WriteRoot in progress; null outside one.
    cIHBPersistSurveyorWriter* Surveyor() const;
    // Where a reference points: kind 0 with the index of an object of the
    // root resource, kind 1 with that of another resource; false for none.
    bool LocateReferent(cIHBPersistSerializableReferent* referent, uint8& kind, int& index) const;

private:
    std::vector<cJXAutoRefCount<cIHBPersistSurveyorWriter>> mSurveyors;
};
