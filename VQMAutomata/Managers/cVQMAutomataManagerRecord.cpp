/*
 * Saves the automata manager to a stream, loads it again and finishes the load once the city is
 * ready. Write and ReadInternal have to agree on the order of fields: version, limit, two flags,
 * automata, then group counts. Loading has two stages: ReadInternal takes over the list and flags,
 * and HandlePostCityInit later initialises or drops the loaded automata and recounts buildings if
 * the record's version calls for it.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <map>
#include <utility>
#include <vector>

namespace
{
// The first version that keeps the source-building counts, and the first
// whose counts are trusted.
constexpr uint16 kFirstVersionWithGroupCounts = 5;
constexpr uint16 kFirstVersionKeepingGroupCounts = 6;
// A saved object reference takes at least its 32-bit identity.
constexpr uint64 kMinAutomatonReferenceBytes = 4;
// Two 32-bit values, the group and its count, so three entries take 24 bytes.
constexpr uint64 kGroupCountPairBytes = 8;

// What a record holds, read apart from the manager so that a refused record
// leaves the manager as it was.
struct ManagerRecord
{
    int32 maxCount = 0;
    bool active = true;
    bool emergencyPaused = false;
    std::vector<cJXAutoRefCount<cIVQMAutomaton>> automata;
    std::vector<std::pair<uint32, uint32>> groupCounts;
};

bool ReadAutomata(cIHBIStream& stream, ManagerRecord& record)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kMinAutomatonReferenceBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMAutomaton> automaton;
        if (!VQMReadHBSerializable(stream, cIVQMAutomaton::kIID, automaton.AsPPVoidParam()) ||
            stream.GetError())
            return false;
        // A reference the serializer could not make is left out.
        if (automaton)
            record.automata.push_back(std::move(automaton));
    }
    return true;
}

bool ReadGroupCounts(cIHBIStream& stream, ManagerRecord& record)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kGroupCountPairBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 group = 0;
        uint32 buildings = 0;
        if (!stream.GetUint32(group) || !stream.GetUint32(buildings))
            return false;
        record.groupCounts.emplace_back(group, buildings);
    }
    return true;
}
} // namespace

bool cVQMAutomataManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetSint32(mMaxCount);
    stream << mbActive << mbEmergencyPaused;
    uint32 listed = 0;
    // Null entries are skipped below, so they must not be counted here either, or the reader would
    // expect more references than were written.
    for (cIVQMAutomaton* automaton : mAutomata)
        listed += automaton != nullptr;
    stream.SetUint32(listed);
    for (cIVQMAutomaton* automaton : mAutomata)
        if (automaton && !VQMWriteHBSerializable(stream, automaton))
            return false;
    // By group, so that saving the same counts twice gives the same bytes.
    const std::map<uint32, uint32> groupCounts(mGroupCounts.begin(), mGroupCounts.end());
    stream.SetUint32(uint32(groupCounts.size()));
    for (const auto& [group, count] : groupCounts)
    {
        stream.SetUint32(group);
        stream.SetUint32(count);
    }
    return !stream.GetError();
}

bool cVQMAutomataManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && ReadInternal(stream, version);
}

bool cVQMAutomataManager::ReadInternal(cIHBIStream& stream, uint16 version)
{
    // A record newer than this code may be laid out differently, so it is refused before anything
    // more is read.
    if (version > kRecordVersion)
        return false;
    ManagerRecord record;
    if (!stream.GetSint32(record.maxCount))
        return false;
    stream >> record.active >> record.emergencyPaused;
    if (stream.GetError() || !ReadAutomata(stream, record))
        return false;
    if (version >= kFirstVersionWithGroupCounts && !ReadGroupCounts(stream, record))
        return false;

    // From here on nothing returns false; the checks that can refuse the record all lie above this
    // line.
    mbLoaded = true;
    mMaxCount = record.maxCount;
    mbActive = record.active;
    mbEmergencyPaused = record.emergencyPaused;
    ReleaseAutomataList();
    // The record gives up its own references when it goes out of scope, so the manager's list
    // needs one for each entry.
    for (auto& automaton : record.automata)
        mAutomata.push_back(automaton), automaton->AddRef();
    mAutomataCount = uint32(mAutomata.size());
    if (version >= kFirstVersionWithGroupCounts)
    {
        mGroupCounts.clear();
        // If a group comes twice in the record, emplace keeps the first count.
        for (const auto& [group, count] : record.groupCounts)
            mGroupCounts.emplace(group, count);
    }
    // Version 4 brings no counts and version 5 brings counts that are read but then recounted;
    // from version 6 on they are kept. The recount itself waits for HandlePostCityInit.
    mbRecountNeeded = version < kFirstVersionKeepingGroupCounts;
    return true;
}

void cVQMAutomataManager::HandlePostCityInit()
{
    if (mbLoaded)
    {
        for (auto next = mAutomata.begin(); next != mAutomata.end();)
        {
            cIVQMAutomaton* automaton = *next;
            if (!DropsAfterLoad(automaton))
            {
                automaton->Init();
                ++next;
                continue;
            }
            // Erasing first yields the next valid position, and the automaton stays usable because
            // the list's reference is released only after Shutdown. Automata dropped here are not
            // initialised first.
            next = mAutomata.erase(next);
            --mAutomataCount;
            if (cVQMAutomaton* base = AsAutomatonBase(automaton))
                RemoveAutomatonInternal(base);
            automaton->Shutdown();
            automaton->Release();
        }
        if (mbRecountNeeded)
            RecountSourceBuildings();
        mbRecountNeeded = false;
    }
    HandleViewChanged();
}

bool cVQMAutomataManager::DropsAfterLoad(cIVQMAutomaton* automaton)
{
    return automaton->CheckAutomataFlag(cVQMAutomaton::kFlagDropAfterLoad);
}
