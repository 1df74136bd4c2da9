/*
 * Answers true whatever the report, reading neither text nor code.
 */
#include "HBFrame/Jaxell/Objects/cJXExceptionNotification.h"

bool cJXExceptionNotification::Notify(const char*, int)
{
    return true;
}
