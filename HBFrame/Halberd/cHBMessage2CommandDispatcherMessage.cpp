#include "HBFrame/Halberd/cHBMessage2CommandDispatcherMessage.h"

bool cHBMessage2CommandDispatcherMessage::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBCommandDispatcherObject::kIID || iid == kIIDCommandCall)
    {
        *out = static_cast<cIHBCommandDispatcherObject*>(this);
        AddRef();
        return true;
    }
    return cJXMessage2Standard::QueryInterface(iid, out);
}

uint32 cHBMessage2CommandDispatcherMessage::AddRef()
{
    return cJXMessage2Standard::AddRef();
}

uint32 cHBMessage2CommandDispatcherMessage::Release()
{
    return cJXMessage2Standard::Release();
}

void cHBMessage2CommandDispatcherMessage::SetCall(uint32 id, cIHBCommandParameterSet* in,
                                                  cIHBCommandParameterSet* out)
{
    SetType(id);
    SetVoid1(in);
    SetVoid2(out);
    mpInput = in;
    mpOutput = out;
}
