#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMLotConfiguration;

// Chooses lot templates for a query of the lot configuration manager.
class cIVQMLotConfigurationFilter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x68F0113A;

    ~cIVQMLotConfigurationFilter() override = default;
    virtual bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) = 0;
};
