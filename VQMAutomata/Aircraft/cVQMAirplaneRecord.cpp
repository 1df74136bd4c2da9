#include "VQMAutomata/Aircraft/cVQMAirplane.h"

bool cVQMAirplane::Write(cIHBOStream& stream) const
{
    return WriteWithHome(stream, kAirplaneRecordVersion, mHome);
}

// An airplane saved before it knew its home (version 0) keeps the same
// layout. A loaded airplane starts at its home.
bool cVQMAirplane::Read(cIHBIStream& stream)
{
    if (!ReadWithHome(stream, kAirplaneRecordVersion, mHome))
        return false;
    mbHomeKnown = true;
    return true;
}
