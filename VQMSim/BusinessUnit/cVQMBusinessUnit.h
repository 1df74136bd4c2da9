#pragma once
#include "HBFrame/Jaxell/cIHBSerializable.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/BusinessUnit/cIVQMBusinessUnit.h"

// Lots that work as one business, each held with a reference. A member's
// Shutdown takes it out again, which parts the references both ways.
class cVQMBusinessUnit : public cIVQMBusinessUnit, public cIHBSerializable, public cKZPropertyHolder
{
public:
    static constexpr uint32 kCLSID = 0x4A232DA8;
    static constexpr uint16 kRecordVersion = 1;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void Add(cIVQMLot* lot) override;
    void Remove(cIVQMLot* lot) override;
    const Members& GetMembers() const override { return mMembers; }

    bool Write(cIHBOStream& stream) const override;
    // A member that cannot be read is left out rather than failing the load.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

protected:
    ~cVQMBusinessUnit() override = default;

private:
    uint32 mRefCount = 0;
    Members mMembers;
};
