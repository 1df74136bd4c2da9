/*
 * Turns seconds into milliseconds: 2.5 gives 2500, zero or less gives -1.
 */
#include "VQMAutomata/States/tBehaviorTemplate.h"

float tBehaviorTemplate::GetTimeoutMilliseconds() const
{
    return timeout > 0.0f ? timeout * 1000.0f : -1.0f;
}
