/*
 * Saves the listed traffic effects as one versioned record and adds them back from it. An entry
 * holds the place fields, then the occupant reference, the controllers flag and the remaining
 * time. Write and ReadSavedEffect both take the place fields from EffectPlaceFields, while the
 * later fields are matched by hand and must keep the same order in both. Reading fills a separate
 * list that joins mEffects only when the stream has shown no error.
 */
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHeldReference.h"

#include <tuple>
#include <utility>

namespace
{
// Centre, radius, the two squares, the smallest reference, the controllers
// flag and the remaining time.
constexpr uint64 kSmallestSavedEffect = 4 + 4 + 4 + 16 + 16 + 4 + 1 + 4;

// The fields before the occupant, in their saved order.
template <class tEffect> auto EffectPlaceFields(tEffect& effect)
{
    // A change of members or order here changes the record itself, and with it
    // kSmallestSavedEffect and kRecordVersion.
    return std::tie(effect.mX, effect.mZ, effect.mRadius, effect.mInner.x1, effect.mInner.z1,
                    effect.mInner.x2, effect.mInner.z2, effect.mOuter.x1, effect.mOuter.z1, effect.mOuter.x2,
                    effect.mOuter.z2);
}

void WriteEffectField(cIHBOStream& stream, int32 value)
{
    stream.SetSint32(value);
}
void WriteEffectField(cIHBOStream& stream, uint32 value)
{
    stream.SetUint32(value);
}
void ReadEffectField(cIHBIStream& stream, int32& value)
{
    stream.GetSint32(value);
}
void ReadEffectField(cIHBIStream& stream, uint32& value)
{
    stream.GetUint32(value);
}

// False when the occupant reference did not read: the entry is then
// dropped, though the rest of the record still reads.
bool ReadSavedEffect(cIHBIStream& stream, cVQMTrafficEffect& effect)
{
    std::apply([&stream](auto&... field) { (ReadEffectField(stream, field), ...); },
               EffectPlaceFields(effect));
    // The result is kept for the end, because the flag and the time must still be consumed;
    // otherwise the next entry would start five bytes early.
    const bool occupantRead = VQMReadHeldReference(stream, effect.mpOccupant);
    uint8 controllers = 0;
    stream.GetUint8(controllers);
    effect.mbControllers = controllers != 0;
    stream.GetUint32(effect.mRemaining);
    return occupantRead;
}
} // namespace

bool cVQMTrafficEffectManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(uint32(mEffects.size()));
    for (const cVQMTrafficEffect& effect : mEffects)
    {
        std::apply([&stream](auto... field) { (WriteEffectField(stream, field), ...); },
                   EffectPlaceFields(effect));
        VQMWriteHBSerializable(stream, effect.mpOccupant);
        stream.SetUint8(effect.mbControllers ? 1 : 0);
        stream.SetUint32(effect.mRemaining);
    }
    return !stream.GetError();
}

bool cVQMTrafficEffectManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, count, kVQMMaxStreamedVectorSize, kSmallestSavedEffect))
        return false;
    std::list<cVQMTrafficEffect> read;
    for (uint32 index = 0; index < count && !stream.GetError(); ++index)
    {
        cVQMTrafficEffect effect;
        if (ReadSavedEffect(stream, effect))
            read.push_back(std::move(effect));
    }
    if (stream.GetError())
        return false;
    // Splicing moves the list nodes, so effects already listed keep their addresses and pointers
    // held to them stay valid.
    mEffects.splice(mEffects.end(), read);
    return true;
}
