/*
 * Accepts every lot template, null included, without looking at it.
 */
#include "VQMSim/Lots/cVQMLotConfigurationFilter.h"

bool cVQMLotConfigurationFilter::IsLotConfigurationIncluded(cIVQMLotConfiguration*)
{
    return true;
}
