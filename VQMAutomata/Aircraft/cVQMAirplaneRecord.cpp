#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "HBFrame/Jaxell/cIHBIStream.h"
#include "HBFrame/Jaxell/cIHBOStream.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"

#include <cmath>

bool cVQMAirplane::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kAirplaneRecordVersion);
    if (!cVQMAircraft::Write(stream))
        return false;
    stream << mHome;
    return !stream.GetError();
}

// An airplane saved before it knew its home (version 0) keeps the same
// layout. The home is taken only with a sound aircraft record: a loaded
// airplane starts there.
bool cVQMAirplane::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kAirplaneRecordVersion || !cVQMAircraft::Read(stream))
        return false;
    cQ3DVector3 home;
    stream >> home;
    // A home that is no place would carry the airplane nowhere.
    if (stream.GetError() || !std::isfinite(home.x) || !std::isfinite(home.y) || !std::isfinite(home.z))
        return false;
    mHome = home;
    mbHomeKnown = true;
    return true;
}
