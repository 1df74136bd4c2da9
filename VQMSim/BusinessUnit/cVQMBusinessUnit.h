#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/BusinessUnit/cIVQMBusinessUnit.h"

// Lots that work as one business, each held with a reference. A member's
// Shutdown takes it out again, which parts the references both ways.
class cVQMBusinessUnit : public cJXCountedObject<cVQMBusinessUnit, eJXLastRelease::kDelete, cIVQMBusinessUnit,
                                                 cIHBSerializable, cKZPropertyHolder>
{
public:
    // The interfaces it answers: not every base it derives from.
    using tFaces = tJXFaces<cIVQMBusinessUnit, cIHBSerializable>;
    static constexpr uint32 kCLSID = 0x4A232DA8;
    static constexpr uint16 kRecordVersion = 1;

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
    Members mMembers;
};
