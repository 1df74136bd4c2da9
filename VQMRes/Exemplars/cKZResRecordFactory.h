#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <string>

class cIKZResExemplarCohort;
class cKZResPropertySet;
template <class T> class cJXAutoRefCount;

// Reads and writes exemplar and cohort records in their two forms, told
// apart by the first four bytes of the record: binary ("?QZB1###": the
// parent's key, a count and typed entries) and text ("?QZT1###": a
// ParentCohort line, a PropCount line and one line per property). Only the
// local properties are written. Counts are checked against the record's
// size before room is made for them, and a record naming a resource that is
// still being loaded further down the same chain fails instead of looping.
class cKZResRecordFactory : public cHBPersistResourceFactory
{
public:
    using cHBPersistResourceFactory::CreateInstance;
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    // true writes the text form (the default), false the binary form.
    void SetWriteMode(bool text) { mbWriteText = text; }

    ~cKZResRecordFactory() override = default;

protected:
    virtual uint32 GetResourceType() const = 0;
    // 'E' for exemplars, 'C' for cohorts: the first byte of the signatures.
    virtual char GetSignatureLetter() const = 0;
    // A new empty resource without a reference.
    virtual cKZResPropertySet* MakeResource() const = 0;

private:
    std::string Signature(char form) const;
    bool ReadBinary(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record);
    bool ReadBinaryEntry(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record);
    bool ReadText(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record);
    bool WriteBinary(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record);
    bool WriteText(cKZResPropertySet& set, cIHBPersistDBSerialRecord& record);

    bool mbWriteText = true;
};
