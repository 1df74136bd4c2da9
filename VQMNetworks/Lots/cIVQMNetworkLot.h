#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <vector>

class cIVQMNetworkOccupant;
struct cVQMLotConfigurationObject;

// The decoration of one road piece: the piece and the configuration whose
// objects stand on its cell.
class cIVQMNetworkLot : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x89A5BA66;

    // The piece, no reference added.
    virtual cIVQMNetworkOccupant* GetNetworkOccupant() = 0;
    // The configuration's objects; none while the lot has no configuration.
    virtual uint32 GetLotConfigurationObjectCount() = 0;
    virtual const std::vector<cVQMLotConfigurationObject>& GetLotConfigurationObjectArray() = 0;

protected:
    ~cIVQMNetworkLot() override = default;
};
