#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"

// The serializable base of every occupant filter: it includes everything and
// reduces an occupant to its type, so that derived filters that only judge
// types never look at the occupant. Filters live on the main thread, so the
// reference count is a plain integer.
class cVQMOccupantFilter : public cJXCountedObject<cVQMOccupantFilter, eJXLastRelease::kDelete,
                                                   cIVQMOccupantFilter, cIHBSerializable>
{
public:
    static constexpr uint32 kClassID = 0xA9C74DC9;

    cVQMOccupantFilter() = default;
    cVQMOccupantFilter(const cVQMOccupantFilter&) = delete;
    cVQMOccupantFilter& operator=(const cVQMOccupantFilter&) = delete;

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    bool IsOccupantTypeIncluded(uint32 type) override;
    bool IsPropertyHolderIncluded(cIKZPropertyHolder* holder) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

protected:
    ~cVQMOccupantFilter() override = default;

    // The head of a derived filter's record: its own version and the base
    // record, both 3. Reading fails on a wrong own version; baseRead tells
    // whether the base record was read whole and valid, which the type
    // filters take as the sign that their payload follows.
    static constexpr uint16 kDerivedRecordVersion = 3;
    bool WriteDerivedRecordHead(cIHBOStream& stream) const;
    bool ReadDerivedRecordHead(cIHBIStream& stream, bool& baseRead);

private:
    static constexpr uint16 kRecordVersion = 3;
};
