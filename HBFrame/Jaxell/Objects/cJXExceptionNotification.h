#pragma once
#include "HBFrame/Jaxell/Objects/cIHBExceptionNotification.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// The framework's exception notification: accepts every report and does nothing.
class cJXExceptionNotification : public cJXCountedInterface<cIHBExceptionNotification>
{
public:
    bool Notify(const char* text, int code) override;
};
