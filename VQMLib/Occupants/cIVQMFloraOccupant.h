#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;
class cVQMStaticFloraData;

// One tree or plant, planted, aged and seeded by the flora simulator.
class cIVQMFloraOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC83DD057;

    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual uint32 GetFloraType() const = 0;
    virtual void SetFloraType(uint32 type) = 0;
    virtual uint32 GetBirthDate() const = 0;
    virtual void SetBirthDate(uint32 date) = 0;
    virtual uint32 GetLastSeedingDate() const = 0;
    virtual void SetLastSeedingDate(uint32 date) = 0;
    virtual int GetState() const = 0;
    virtual void SetState(int state) = 0;
    virtual uint32 GetOrientation() const = 0;
    virtual void SetOrientation(uint32 orientation) = 0;
    // Also makes the data's exemplar the occupant's default exemplar.
    virtual void SetStaticFloraData(cVQMStaticFloraData* data) = 0;

protected:
    ~cIVQMFloraOccupant() override = default;
};
