/*
 * Write and Read walk the fields in the same order, so a change to one needs the same change in
 * the other, or saved states load wrongly.
 */
#include "HBFrame/Jaxell/Types/cJXRandomSubclass.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

bool cJXRandomSubclass::Write(cIHBOStream& stream) const
{
    stream.SetUint32(state);
    stream.SetUint32(seed);
    stream.SetSint32(gaussianWaiting);
    return stream.SetFloat64(gaussianCached);
}

bool cJXRandomSubclass::Read(cIHBIStream& stream)
{
    cJXRandomSubclass read;
    if (!stream.GetUint32(read.state) || !stream.GetUint32(read.seed) ||
        !stream.GetSint32(read.gaussianWaiting) || !stream.GetFloat64(read.gaussianCached))
        return false;
    *this = read;
    return true;
}
