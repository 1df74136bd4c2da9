#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <vector>

class cIHBString;
struct cVQMLotConfigurationObject;

// How one kind of network piece is dressed: the props and flora on its cell.
// Answers only the base interface.
class cIVQMNetworkLotConfiguration : public cIHBUnknown
{
public:
    virtual const std::vector<cVQMLotConfigurationObject>& GetObjectArray() = 0;
    virtual uint32 GetID() = 0;
    virtual void GetName(cIHBString& name) = 0;
    // The network piece ID the configuration decorates.
    virtual uint32 GetNetworkPieceId() = 0;

protected:
    ~cIVQMNetworkLotConfiguration() override = default;
};
