#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/cIVQMPropOccupant.h"

#include <vector>

class cIHBString;
struct cHBPersistResourceKey;

// The city's prop manager and the process-wide prop catalogue behind it.
class cIVQMPropManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x28326F3E;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual void GetAllPropTypes(std::vector<uint32>& types) = 0;
    virtual void GetAllPropFamilyTypes(std::vector<uint32>& families) = 0;
    virtual bool GetPropKeyFromType(uint32 type, cHBPersistResourceKey& key) = 0;
    virtual bool IsPropTypeValid(uint32 type) = 0;
    // A family gives its members and their number; a plain prop type gives
    // itself and 0; anything else leaves the list and gives 0.
    virtual uint32 GetPropTypesByFamily(std::vector<uint32>& types, uint32 id) = 0;
    virtual bool IsPropInFamily(uint32 type, uint32 family) = 0;
    // A family or a prop type.
    virtual bool IsPropFamilyTypeValid(uint32 id) = 0;
    virtual const cIHBString& GetPropName(uint32 type) = 0;
    virtual const cIVQMPropOccupant::PropProfile& GetPropProfile(uint32 type) = 0;
    // Null for an unknown type.
    virtual const cIVQMPropOccupant::PropProfile* GetPropProfilePtr(uint32 type) = 0;
};
