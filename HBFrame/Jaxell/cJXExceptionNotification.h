#pragma once
#include "HBFrame/Jaxell/cIHBExceptionNotification.h"

// The framework's exception notification: accepts every report and does nothing.
class cJXExceptionNotification : public cIHBExceptionNotification
{
public:
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Notify(const char* text, int code) override;

private:
    uint32 mRefCount = 0;
};
