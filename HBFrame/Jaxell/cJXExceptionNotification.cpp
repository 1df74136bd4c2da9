/*
 * Notify ignores both arguments and returns true for any report.
 */
#include "HBFrame/Jaxell/cJXExceptionNotification.h"

bool cJXExceptionNotification::Notify(const char*, int)
{
    return true;
}
