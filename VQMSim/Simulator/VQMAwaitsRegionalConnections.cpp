#include "VQMSim/Simulator/VQMAwaitsRegionalConnections.h"

#include "VQM000App/City/VQMOpenRegionalCity.h"

bool VQMAwaitsRegionalConnections()
{
    return VQMOpenRegionalCity() != nullptr;
}
