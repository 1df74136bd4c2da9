#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMLib/Utility/ilist.h"

class cIHBUnknown;
class cIVQMAdvisorSystem;
class cIVQMOccupant;

// What the department advisors share to publish their figures into the
// scripts' table "game": plain values, values that carry a subject, and the
// subjects themselves.
namespace nsAdvisorValues
{
// The occupant types the advisors recount on.
inline constexpr uint32 kBuildingType = 0x278128A0;
inline constexpr uint32 kNetworkType = 0xC772BF98;

// The city's advisor system; null outside a city.
cIVQMAdvisorSystem* System();
void Global(const char* name, double value);
// A null subject publishes the value without one.
void Local(const char* name, double value, cIVQMAdviceSubject* subject);
// A new subject from the class registry, at a cell or about an object;
// empty when the registry cannot make one.
cJXAutoRefCount<cIVQMAdviceSubject> SubjectAt(float x, float z);
cJXAutoRefCount<cIVQMAdviceSubject> SubjectOf(cIHBUnknown* object);
// A simulator's fraction as the scripts' percent, in single precision.
inline double Percent(float fraction)
{
    return double(fraction * 100.0f);
}
// Hands a simulator's list of occupants back and empties it.
void ReleaseOccupants(ilist<cIVQMOccupant*>& occupants);
// The funding percentage of a budget department, 0 without one.
double DepartmentPercent(uint32 departmentID);
} // namespace nsAdvisorValues
