#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBPersistDBSegment;
class cIVQMCOMSerializer;
class cIVQMDBSegmentIStream;
class cIVQMDBSegmentOStream;

// The package that holds a saved city, with the class serializer of its
// saved objects, the typed game streams over its records and the progress
// of a load or a save.
class cIVQMDBSegment : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x499899DA;

    // No reference is added by either.
    virtual cIHBPersistDBSegment* AsIHBPersistDBSegment() = 0;
    virtual cIVQMCOMSerializer* GetCOMSerializer() = 0;
    virtual bool OpenIStream(const cHBPersistResourceKey& key, cIVQMDBSegmentIStream** out) = 0;
    // Closes the stream; the caller still releases its reference.
    virtual bool CloseIStream(cIVQMDBSegmentIStream* stream) = 0;
    virtual bool LoadClassObjects(uint32 version) = 0;
    // rewrite writes from the start of the record, otherwise after its end.
    virtual bool OpenOStream(const cHBPersistResourceKey& key, cIVQMDBSegmentOStream** out, bool rewrite) = 0;
    // Closes the stream, which commits the record.
    virtual bool CloseOStream(cIVQMDBSegmentOStream* stream) = 0;
    virtual bool SaveClassObjects() = 0;
    // Always 0: failures are reported by the results.
    virtual int32 GetLastError() = 0;
    virtual float GetPercentageCompletion() = 0;
    virtual void SetPercentageCompletion(float percent) = 0;
};
