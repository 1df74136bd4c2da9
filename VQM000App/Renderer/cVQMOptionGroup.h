#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/App/cVQMPropertySet.h"

#include <vector>

// One video option group: the setting the rules recommend and, per setting
// number, the values that picking it applies.
class cVQMOptionGroup
{
public:
    int32 mAutoSetting = 0;
    std::vector<cVQMPropertySet> mSettings;
};
