#include "VQMAutomata/Aircraft/cVQMHelicopter.h"

bool cVQMHelicopter::Write(cIHBOStream& stream) const
{
    return WriteWithHome(stream, kHelicopterRecordVersion, mHome);
}

// A helicopter saved before version 1 has the same layout. A loaded
// helicopter starts on its saved pad.
bool cVQMHelicopter::Read(cIHBIStream& stream)
{
    if (!ReadWithHome(stream, kHelicopterRecordVersion, mHome))
        return false;
    mbRestored = true;
    return true;
}
