#pragma once
#include "VQM000App/Renderer/VQMShakeDescriptionTypes.h"

class cIHBIStream;
class cIHBOStream;

// A shake description's record in the packed effects resource: length,
// fade, the amplitude and frequency curves, the aspect and the base table
// as a byte; no version of its own.
namespace nVQMShakeRecord
{
template <class tStream, class tSelf> void Fields(tStream& stream, tSelf& self)
{
    stream.F32(self.mDuration);
    stream.F32(self.mStopTime);
    stream.FloatList(self.mAmplitudeEnvelope);
    stream.FloatList(self.mSpeedEnvelope);
    stream.F32(self.mAspect);
    stream.U8(self.mTable);
}

bool Read(cIHBIStream& stream, cVQMShakeDescription& shake);
bool Write(cIHBOStream& stream, const cVQMShakeDescription& shake);
} // namespace nVQMShakeRecord
