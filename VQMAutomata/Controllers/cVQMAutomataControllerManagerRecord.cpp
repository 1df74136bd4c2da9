/*
 * Saves the manager to a stream and restores it in two stages. Write puts out the version, clock,
 * two times, controller entries and queue points, and Read takes them in exactly that order. Read
 * first fills a separate record and changes the manager only when all of it has been read. The
 * restored controllers are not yet in the grid: HandlePostCityInit must run afterwards to find
 * their templates by name, initialise them and add them. Controllers flagged transient are left
 * out of the record.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

#include <algorithm>
#include <compare>
#include <cstdio>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A saved object reference takes at least its 64-bit identity (a null one
// nothing more).
constexpr uint64 kMinObjectBytes = 8;
// An occupant entry: its occupant and its controller count.
constexpr uint64 kMinEntryBytes = kMinObjectBytes + 4;
// A queue point: occupant, queue length, two vectors and the valid byte.
constexpr uint64 kMinQueuePointBytes = kMinObjectBytes + 4 + 24 + 1;

// The members hold counted references, so giving up on a half-read record releases everything read
// so far. The manager takes references of its own when it accepts an entry.
struct SavedEntry
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    std::vector<cJXAutoRefCount<cIVQMAutomataController>> controllers;
};

struct SavedQueuePoint
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    std::vector<cJXAutoRefCount<cIVQMAutomaton>> queue;
    float point[3] = {};
    float direction[3] = {};
    bool valid = false;
};

// What a record holds, read apart from the manager so that a refused record
// leaves the manager as it was.
struct ManagerRecord
{
    cJXAutoRefCount<cIVQM24HourClock> clock;
    tControllerTime time;
    tControllerTime previousTime;
    std::vector<SavedEntry> entries;
    std::vector<SavedQueuePoint> queuePoints;
};

// Hour comes before day, and ReadTime relies on that order.
void WriteTime(cIHBOStream& stream, const tControllerTime& time)
{
    stream.SetFloat32(time.hour);
    stream.SetSint16(time.day);
}

bool ReadTime(cIHBIStream& stream, tControllerTime& time)
{
    return stream.GetFloat32(time.hour) && stream.GetSint16(time.day);
}

// Success does not mean there is an object: a null reference can be read without error, so callers
// that need one must test it.
template <typename T> bool ReadObject(cIHBIStream& stream, cJXAutoRefCount<T>& object)
{
    return VQMReadHBSerializable(stream, T::kIID, object.AsPPVoidParam()) && !stream.GetError();
}

// Null objects, references the serializer could not make, are left out.
template <typename T> bool ReadObjects(cIHBIStream& stream, std::vector<cJXAutoRefCount<T>>& objects)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kMinObjectBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<T> object;
        if (!ReadObject(stream, object))
            return false;
        if (object)
            objects.push_back(std::move(object));
    }
    return true;
}

bool ReadEntries(cIHBIStream& stream, ManagerRecord& record)
{
    uint32 count = 0;
    // The least size handed over is 12 bytes per entry, 8 for the occupant and 4 for the count, so
    // that an absurd count can be refused before the loop starts.
    if (!VQMReadBoundedCount(stream, kMinEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        SavedEntry entry;
        if (!ReadObject(stream, entry.occupant) || !ReadObjects(stream, entry.controllers))
            return false;
        // An entry with a null occupant is kept, because null is the key for controllers placed by
        // position alone.
        record.entries.push_back(std::move(entry));
    }
    return true;
}

bool ReadQueuePoints(cIHBIStream& stream, ManagerRecord& record)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kMinQueuePointBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        SavedQueuePoint queuePoint;
        if (!ReadObject(stream, queuePoint.occupant) || !ReadObjects(stream, queuePoint.queue))
            return false;
        // The three reads are not tested one by one; the stream's error state is checked once
        // after them.
        VQMReadFloat3(stream, queuePoint.point);
        VQMReadFloat3(stream, queuePoint.direction);
        stream >> queuePoint.valid;
        if (stream.GetError())
            return false;
        record.queuePoints.push_back(std::move(queuePoint));
    }
    return true;
}

// Counting, ordering and writing all use this one test; if they differed, the counts in the record
// would no longer match what follows them.
bool IsSaved(cIVQMAutomataController* controller)
{
    return !controller->CheckFlag(cIVQMAutomataController::kControllerTransient);
}

// Where an object stands, ordered totally (NaN included), so that sorting by
// it is well defined whatever a record put there.
struct tRecordPlace
{
    std::string name;
    float position[3] = {};

    std::strong_ordering operator<=>(const tRecordPlace& other) const
    {
        if (const auto byName = name <=> other.name; byName != 0)
            return byName;
        // Compares x, then z, then height. strong_order gives even NaN and the two zeros a fixed
        // order, which a plain less-than would not.
        for (int axis : {0, 2, 1})
            if (const auto byAxis = std::strong_order(position[axis], other.position[axis]); byAxis != 0)
                return byAxis;
        return std::strong_ordering::equal;
    }
};

// An entry's place is its first saved controller's: template name, then
// position.
tRecordPlace EntryPlace(const std::list<cIVQMAutomataController*>& controllers)
{
    tRecordPlace place;
    const auto first = std::find_if(controllers.begin(), controllers.end(), IsSaved);
    // An entry with nothing to save gets the empty place and sorts to the front, where Write skips
    // it.
    if (first == controllers.end())
        return place;
    place.name = cJXString((*first)->GetTemplateName()).ToChar();
    (*first)->GetPosition(place.position);
    return place;
}

// The name stays empty, so queue points are ordered by position alone; a null occupant counts as
// standing at the origin.
tRecordPlace OccupantPlace(cIVQMOccupant* occupant)
{
    tRecordPlace place;
    if (occupant)
        occupant->GetPosition(place.position);
    return place;
}

// The map's entries in the order of their places: hash order follows where
// the objects sit in memory, which differs each time a city is opened.
template <typename tMap, typename tPlaceOf>
std::vector<const typename tMap::value_type*> InRecordOrder(const tMap& map, tPlaceOf&& placeOf)
{
    // Each place is worked out once, before sorting. The result points into the map, which must
    // therefore not change while it is in use.
    std::vector<std::pair<tRecordPlace, const typename tMap::value_type*>> placed;
    placed.reserve(map.size());
    for (const auto& entry : map)
        placed.emplace_back(placeOf(entry), &entry);
    // Entries with equal places keep the map's own order, so only for them can the order still
    // differ between sessions.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<const typename tMap::value_type*> ordered;
    ordered.reserve(placed.size());
    for (const auto& [place, entry] : placed)
        ordered.push_back(entry);
    return ordered;
}
} // namespace

bool cVQMAutomataControllerManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!VQMWriteHBSerializable(stream, mpClock))
        return false;
    WriteTime(stream, mControllerTime);
    WriteTime(stream, mPreviousTime);
    // The reader needs the count first, so it is taken in a pass of its own. Of three entries, one
    // holding only transient controllers, 2 is written, and the loop below skips the same one.
    uint32 entries = 0;
    for (const auto& [occupant, controllers] : mControllers)
        entries += std::any_of(controllers.begin(), controllers.end(), IsSaved);
    stream.SetUint32(entries);
    for (const auto* entry :
         InRecordOrder(mControllers, [](const auto& each) { return EntryPlace(each.second); }))
    {
        const auto& [occupant, controllers] = *entry;
        const uint32 saved = uint32(std::count_if(controllers.begin(), controllers.end(), IsSaved));
        if (saved == 0)
            continue;
        if (!VQMWriteHBSerializable(stream, occupant))
            return false;
        stream.SetUint32(saved);
        // Controllers within an entry are written in list order, unsorted, and Read appends them
        // in the same order.
        for (cIVQMAutomataController* controller : controllers)
            if (IsSaved(controller) && !VQMWriteHBSerializable(stream, controller))
                return false;
    }
    stream.SetUint32(uint32(mQueuePoints.size()));
    for (const auto* entry :
         InRecordOrder(mQueuePoints, [](const auto& each) { return OccupantPlace(each.first); }))
    {
        const auto& [occupant, queuePoint] = *entry;
        if (!VQMWriteHBSerializable(stream, occupant))
            return false;
        // The length comes from the queue itself and not from the count member, which Read sets
        // again from what it restores.
        stream.SetUint32(uint32(queuePoint.queue.size()));
        for (cIVQMAutomaton* automaton : queuePoint.queue)
            if (!VQMWriteHBSerializable(stream, automaton))
                return false;
        VQMWriteFloat3(stream, &queuePoint.point.x);
        VQMWriteFloat3(stream, &queuePoint.direction.x);
        stream << queuePoint.valid;
    }
    // Results of the plain number writes are not looked at on the way; a failure among them shows
    // up here.
    return !stream.GetError();
}

bool cVQMAutomataControllerManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Any version up to the current one is accepted and read with the same layout; a newer one is
    // refused before anything else is read.
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    ManagerRecord record;
    // The chain runs from left to right and stops at the first failure, so its order is the order
    // of the fields in the stream.
    if (!ReadObject(stream, record.clock) || !ReadTime(stream, record.time) ||
        !ReadTime(stream, record.previousTime) || !ReadEntries(stream, record) ||
        !ReadQueuePoints(stream, record))
        return false;

    // Nothing from here on can refuse the record. The flag lets HandlePostCityInit do its work.
    mbLoaded = true;
    // A record without a clock leaves the present one in place.
    if (record.clock)
        mpClock = record.clock;
    mControllerTime = record.time;
    mPreviousTime = record.previousTime;
    // A repeated occupant's data were read and are not kept.
    for (SavedEntry& saved : record.entries)
    {
        cIVQMOccupant* occupant = saved.occupant;
        // Data the manager already holds for an occupant also win over the record's. Null is a
        // valid key here, but not for the queue points below.
        if (mControllers.contains(occupant))
            continue;
        tControllers& controllers = EntryOf(occupant);
        // The list needs its own reference, because the record releases its references when Read
        // returns.
        for (cIVQMAutomataController* controller : saved.controllers)
            controllers.push_back(controller), controller->AddRef();
    }
    for (SavedQueuePoint& saved : record.queuePoints)
    {
        cIVQMOccupant* occupant = saved.occupant;
        if (!occupant || mQueuePoints.contains(occupant))
            continue;
        occupant->AddRef();
        tControllerQInfo& queuePoint = mQueuePoints.try_emplace(occupant).first->second;
        for (cIVQMAutomaton* automaton : saved.queue)
            queuePoint.queue.push_back(automaton), automaton->AddRef();
        // Taken from the queue as restored: if three automata were saved and one could not be
        // made, the count is 2.
        queuePoint.count = uint32(queuePoint.queue.size());
        queuePoint.point = {saved.point[0], saved.point[1], saved.point[2]};
        queuePoint.direction = {saved.direction[0], saved.direction[1], saved.direction[2]};
        queuePoint.valid = saved.valid;
    }
    return true;
}

// Completes what Read began and does nothing in a city where no record was loaded.
void cVQMAutomataControllerManager::HandlePostCityInit()
{
    if (!mbLoaded)
        return;
    for (auto& [occupant, controllers] : mControllers)
        for (auto next = controllers.begin(); next != controllers.end();)
        {
            cIVQMAutomataController* controller = *next;
            // A controller that already has its template is passed over, so running this again
            // does not initialise it or add it to the grid a second time.
            if (controller->GetTemplate())
            {
                ++next;
                continue;
            }
            const tControllerTemplate* found =
                mpScriptSystem ? mpScriptSystem->GetControllerTemplate(controller->GetTemplateName())
                               : nullptr;
            if (found)
            {
                controller->SetTemplate(found);
                controller->Init();
                mGrid.AddController(controller);
                ++next;
                continue;
            }
            char message[384];
            // The name is cut at 256 characters so that the rest of the text still fits: 80 fixed
            // characters, 256 of name and the terminator make 337 of the 384 bytes.
            std::snprintf(
                message, sizeof message,
                "Couldn't find automata controller template '%.256s' in scripts.  Removing controller.\n",
                cJXString(controller->GetTemplateName()).ToChar());
            LogDiagnostic(message);
            // The controller leaves the list before it is shut down, so Shutdown never runs on one
            // the manager still lists, and erase supplies the next position. Release then gives
            // back the list's reference. The occupant's entry stays, even if it is now empty.
            next = controllers.erase(next);
            controller->Shutdown();
            controller->Release();
        }
}
