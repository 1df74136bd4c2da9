#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIHBIStream;
class cIHBOStream;

// A message type that starts a named effect whenever it is sent or posted.
struct cVQMMessageTriggerDescription
{
    uint32 mMessageType = 0;
    cJXString mEffectName;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U32(self.mMessageType);
        stream.String(self.mEffectName);
    }
    bool Read(cIHBIStream& stream);
    bool Write(cIHBOStream& stream) const;
};

cIHBIStream& operator>>(cIHBIStream& stream, cVQMMessageTriggerDescription& trigger);
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMMessageTriggerDescription& trigger);
