/*
 * Saves and restores the advisor map as one versioned record: a 16-bit version, a 32-bit count,
 * then for each advisor its object reference followed by its ID. Write and Read must keep the same
 * order and widths, because the record carries nothing else that tells its fields apart.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

namespace
{
// The fewest bytes of one saved advisor: the smallest object reference and
// its ID.
constexpr uint64 kSavedAdvisorBytes = 4 + 4;
} // namespace

bool cVQMAdvisorSystem::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    stream.SetUint16(kRecordVersion);
    stream.SetSint32(int32(mAdvisors.size()));
    for (const auto& [id, advisor] : mAdvisors)
    {
        VQMWriteHBSerializable(stream, advisor);
        stream.SetSint32(id);
    }
    return !stream.GetError();
}

bool cVQMAdvisorSystem::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint32 count = 0;
    if (stream.GetError() || !stream.GetUint16(version) || version != kRecordVersion ||
        !VQMReadBoundedCount(stream, kSavedAdvisorBytes, count))
        return false;
    // Read whole into a copy: a refused record leaves the advisors as they
    // were.
    tAdvisors advisors;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMAdvisor> advisor;
        int32 id = 0;
        if (!VQMReadHBSerializable(stream, cIVQMAdvisor::kIID, advisor.AsPPVoidParam()) ||
            !stream.GetSint32(id))
            return false;
        // An ID that occurs twice keeps the advisor read last, so the map can end up smaller than
        // count.
        advisors[id] = advisor;
    }
    if (stream.GetError())
        return false;
    mAdvisors = std::move(advisors);
    // Stays set until on_post_city_init has handled the loaded city.
    mbLoadedFromSave = true;
    return true;
}

uint32 cVQMAdvisorSystem::GetHBCLSID() const
{
    return cIVQMAdvisorSystem::kCLSID;
}
