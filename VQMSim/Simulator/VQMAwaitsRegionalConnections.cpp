#include "VQMSim/Simulator/VQMAwaitsRegionalConnections.h"

#include "VQMLib/Utility/VQMOpenRegionalCity.h"

bool VQMAwaitsRegionalConnections()
{
    return VQMOpenRegionalCity() != nullptr;
}
