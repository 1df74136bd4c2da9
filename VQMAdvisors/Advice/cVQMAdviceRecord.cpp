/*
 * Saves and restores an advice as a version, eight numbers, the counted effects and the event
 * subject. Read must take them in the order in which Write puts them. Texts and trigger are left
 * out, as Init rebuilds them from the table.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAdvisors/Advice/cVQMAdvice.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <array>

namespace
{
// The size of one effect in the record, by which the count is checked before the loop trusts it.
constexpr uint64 kEffectBytes = 4;
} // namespace

bool cVQMAdvice::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    stream.SetUint16(kRecordVersion);
    for (const int32 value : {mTableIndex, mGUID, mFlags, mAdvisorID, mPriority, mFrequency, mTimeOut, mMood})
        stream.SetSint32(value);
    stream.SetSint32(int32(mEffects.size()));
    for (const uint32 effect : mEffects)
        stream.SetUint32(effect);
    VQMWriteHBSerializable(stream, mpEventSubject);
    return !stream.GetError();
}

bool cVQMAdvice::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (stream.GetError() || !stream.GetUint16(version) || version > kRecordVersion)
        return false;
    // Read whole into a copy: a refused record leaves the advice as it was.
    std::array<int32, 8> fields{};
    // Single reads are not checked; the stream's error state is tested once before anything is
    // assigned.
    for (int32& field : fields)
        stream.GetSint32(field);
    std::list<uint32> effects = mEffects;
    // Records of versions below 4 go straight on to the subject, and the advice keeps the effects
    // it has.
    if (version >= kFirstVersionWithEffects)
    {
        uint32 count = 0;
        if (!VQMReadBoundedCount(stream, kEffectBytes, count))
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            uint32 effect = 0;
            stream.GetUint32(effect);
            effects.push_back(effect);
        }
    }
    cJXAutoRefCount<cIVQMAdviceSubject> subject;
    if (stream.GetError() ||
        !VQMReadHBSerializable(stream, cIVQMAdviceSubject::kIID, subject.AsPPVoidParam()) ||
        stream.GetError())
        return false;
    mTableIndex = fields[0];
    mGUID = fields[1];
    // The texts are not in the record, so they count as stale whatever the saved flags say.
    mFlags = fields[2] | kAdviceFlagTextStale;
    mAdvisorID = fields[3];
    mPriority = fields[4];
    mFrequency = fields[5];
    mTimeOut = fields[6];
    mMood = fields[7];
    mEffects = std::move(effects);
    mpEventSubject = subject;
    mbLoadedFromSave = true;
    return true;
}
