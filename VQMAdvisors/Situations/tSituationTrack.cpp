/*
 * Orders tracks by advice priority, with 0 standing in when a situation gives no advice object.
 */
#include "VQMAdvisors/Situations/tSituationTrack.h"

#include "VQMAdvisors/Advice/cIVQMAdvice.h"

namespace
{
int32 PriorityOf(cIVQMCitySituationAdvice* situation)
{
    cIVQMAdvice* advice = situation->AsAdvice();
    return advice ? advice->GetPriority() : 0;
}
} // namespace

bool tSituationTrack::operator<(const tSituationTrack& other) const
{
    // Two empty tracks compare as equal, and an empty one sorts even below a negative priority.
    if (!advice || !other.advice)
        return !advice && other.advice;
    return PriorityOf(advice) < PriorityOf(other.advice);
}
