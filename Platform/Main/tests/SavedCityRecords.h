#pragma once
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The objects of a saved city file read back by the test itself, apart
// from the game's readers: every class record's entries by object ID, and
// the automata managers' and the traffic network map's records parsed
// field by field, so that what a save holds is seen as the file has it.

// An object reference: its ID, and the class when there is an object.
struct tSavedReference
{
    uint64 id = 0;
    uint32 classID = 0;
};

inline bool ReadSavedReference(cJXMemIStream& stream, tSavedReference& reference)
{
    if (!stream.GetUint64(reference.id))
        return false;
    return reference.id == 0 || stream.GetUint32(reference.classID);
}

// Every saved object's body by class and object ID.
class cSavedCityObjects
{
public:
    using Body = std::vector<uint8>;

    // False, with the reason in failure, when the file or one of its class
    // records cannot be read whole.
    bool Read(const std::filesystem::path& path, std::string& failure)
    {
        cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(path.c_str()), false, true);
        if (!segment)
            return failure = "the saved city does not open", false;
        const bool read = ReadClasses(segment, failure);
        VQMCloseSaveGame(segment);
        return read;
    }

    const std::map<uint64, Body>& Objects(uint32 classID) const
    {
        static const std::map<uint64, Body> none;
        const auto found = mClasses.find(classID);
        return found == mClasses.end() ? none : found->second;
    }

    const Body* Find(const tSavedReference& reference) const
    {
        const std::map<uint64, Body>& objects = Objects(reference.classID);
        const auto found = objects.find(reference.id);
        return found == objects.end() ? nullptr : &found->second;
    }

    // The one object of a class that the city holds once, as its managers
    // and its traffic map.
    const Body* Single(uint32 classID) const
    {
        const std::map<uint64, Body>& objects = Objects(classID);
        return objects.size() == 1 ? &objects.begin()->second : nullptr;
    }

private:
    static constexpr uint32 kLargestRecord = 64u << 20;
    static constexpr uint32 kEntryHeaderBytes = 8;

    bool ReadClasses(cIHBPersistDBSegment* segment, std::string& failure)
    {
        std::vector<uint8> index;
        if (!VQMReadBinaryRecord(segment, cVQMCOMSerializer::kIndexKey, index, kLargestRecord))
            return failure = "no index of saved classes", false;
        cJXMemIStream stream(index.data(), index.size());
        uint32 version = 0, classCount = 0;
        int32 written = 0;
        stream.GetUint32(version), stream.GetUint32(classCount), stream.GetSint32(written);
        for (uint32 i = 0; i < classCount && !stream.GetError(); ++i)
        {
            uint32 classID = 0, objectCount = 0;
            stream.GetUint32(classID), stream.GetUint32(objectCount);
            if (objectCount > 0 && !ReadClass(segment, classID, objectCount, failure))
                return false;
        }
        return !stream.GetError() || (failure = "the index of saved classes is cut short", false);
    }

    bool ReadClass(cIHBPersistDBSegment* segment, uint32 classID, uint32 objectCount, std::string& failure)
    {
        std::vector<uint8> record;
        if (!VQMReadBinaryRecord(segment, cVQMCOMSerializer::ClassKey(classID), record, kLargestRecord))
            return failure = "no record of class " + std::to_string(classID), false;
        cJXMemIStream stream(record.data(), record.size());
        std::map<uint64, Body>& objects = mClasses[classID];
        for (uint32 i = 0; i < objectCount; ++i)
        {
            const uint64 start = stream.GetPosition();
            uint32 size = 0, crc = 0;
            uint64 id = 0;
            if (!stream.GetUint32(size) || !stream.GetUint32(crc) || !stream.GetUint64(id) ||
                size < kEntryHeaderBytes + sizeof id || start + size > record.size())
                return failure = "a cut entry of class " + std::to_string(classID), false;
            objects[id].assign(record.begin() + int64(stream.GetPosition()),
                               record.begin() + int64(start + size));
            stream.SetPosition(start + size);
        }
        return true;
    }

    std::map<uint32, std::map<uint64, Body>> mClasses;
};

// An automata manager's record: the kind's own version, then the shared
// manager record with the automata it holds.
struct tSavedAutomataManager
{
    uint16 kindVersion = 0;
    uint16 version = 0;
    std::vector<tSavedReference> automata;
};

inline std::optional<tSavedAutomataManager> ReadSavedAutomataManager(const cSavedCityObjects::Body& body)
{
    cJXMemIStream stream(body.data(), body.size());
    tSavedAutomataManager manager;
    int32 maxCount = 0;
    uint8 active = 0, paused = 0;
    uint32 count = 0;
    stream.GetUint16(manager.kindVersion), stream.GetUint16(manager.version);
    stream.GetSint32(maxCount), stream.GetUint8(active), stream.GetUint8(paused), stream.GetUint32(count);
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
        ReadSavedReference(stream, manager.automata.emplace_back());
    if (stream.GetError())
        return std::nullopt;
    return manager;
}

// The automaton record's own version, behind the versions of the kinds
// built on it: a kind writes its version, then its base's record.
inline std::optional<uint16> SavedAutomatonVersion(const cSavedCityObjects::Body& body, int kindVersions)
{
    cJXMemIStream stream(body.data(), body.size());
    uint16 version = 0;
    for (int i = 0; i <= kindVersions; ++i)
        stream.GetUint16(version);
    if (stream.GetError())
        return std::nullopt;
    return version;
}

// The traffic network map's record: every tile's cell and piece and the
// automata on it, the intersections' pieces and the junctions' count. The
// record is read to its end: a field of another size shows as a record
// that does not end where its body does.
struct tSavedTrafficTile
{
    uint32 cell = 0;
    tSavedReference piece;
    std::vector<tSavedReference> automata;
};

struct tSavedTrafficMap
{
    uint16 version = 0;
    uint32 cellCount = 0;
    std::vector<tSavedTrafficTile> tiles;
    std::vector<tSavedReference> intersections;
    uint32 junctionCount = 0;
};

namespace nSavedTrafficMap
{
constexpr int kEdges = 4;

inline void SkipReferences(cJXMemIStream& stream, uint32 count)
{
    tSavedReference skipped;
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
        ReadSavedReference(stream, skipped);
}

inline void ReadTile(cJXMemIStream& stream, tSavedTrafficTile& tile)
{
    uint32 layers = 0, automata = 0, frequencies = 0;
    stream.GetUint32(tile.cell);
    ReadSavedReference(stream, tile.piece);
    stream.GetUint32(layers);
    for (uint32 i = 0; i < layers && !stream.GetError(); ++i)
    {
        uint32 index = 0, lanes = 0;
        stream.GetUint32(index), stream.GetUint32(lanes);
        stream.Skip(lanes * 8); // key and lane tick
    }
    stream.GetUint32(automata);
    for (uint32 i = 0; i < automata && !stream.GetError(); ++i)
        ReadSavedReference(stream, tile.automata.emplace_back());
    stream.Skip(1 + 3 * 4);            // reserved byte, three masks
    stream.Skip(kEdges * (4 + 4 * 2)); // occupancy and flows per edge
    stream.Skip(2);                    // reserved
    stream.GetUint32(frequencies);
    stream.Skip(frequencies * (4 + 4 + 2));
}

inline void ReadIntersection(cJXMemIStream& stream, tSavedTrafficMap& map)
{
    ReadSavedReference(stream, map.intersections.emplace_back());
    uint32 trains = 0;
    stream.Skip(1), stream.GetUint32(trains);
    SkipReferences(stream, trains);
    stream.Skip(kEdges * (4 + 1 + 3 * 4)); // control, go, green, red, timer
}

inline void SkipJunction(cJXMemIStream& stream)
{
    SkipReferences(stream, 1);
    for (int edge = 0; edge < kEdges && !stream.GetError(); ++edge)
    {
        uint32 keys = 0;
        stream.GetUint32(keys), stream.Skip(keys * 4 + 2);
    }
}
} // namespace nSavedTrafficMap

inline std::optional<tSavedTrafficMap> ReadSavedTrafficMap(const cSavedCityObjects::Body& body)
{
    using namespace nSavedTrafficMap;
    cJXMemIStream stream(body.data(), body.size());
    tSavedTrafficMap map;
    uint32 tiles = 0, intersections = 0, unusable = 0;
    stream.GetUint16(map.version), stream.GetUint32(map.cellCount), stream.GetUint32(tiles);
    for (uint32 i = 0; i < tiles && !stream.GetError(); ++i)
        ReadTile(stream, map.tiles.emplace_back());
    stream.GetUint32(intersections);
    for (uint32 i = 0; i < intersections && !stream.GetError(); ++i)
        ReadIntersection(stream, map);
    stream.GetUint32(unusable);
    for (uint32 i = 0; i < unusable && !stream.GetError(); ++i)
    {
        uint32 key = 0, pieces = 0;
        stream.GetUint32(key), stream.GetUint32(pieces);
        SkipReferences(stream, pieces);
    }
    stream.Skip(4 * 4 + 2 * (4 + 1)); // visible rectangle, two clocks and phases
    stream.GetUint32(map.junctionCount);
    for (uint32 i = 0; i < map.junctionCount && !stream.GetError(); ++i)
        SkipJunction(stream);
    if (stream.GetError() || stream.GetRemaining() != 0)
        return std::nullopt;
    return map;
}

// The one writer: the saved city's tutorial record (version 2: flag, task,
// tutorial number) becomes that of a tutorial city on the tutorial's first
// task, as a city saved for a tutorial holds it. The entry keeps its size;
// its CRC is made again over its ID and body. False, with the reason in
// failure, when the file has no such record.
inline bool WriteSavedTutorialRecord(const std::filesystem::path& path, int32 tutorial, std::string& failure)
{
    constexpr uint32 kTutorialClass = 0xAA3836FB;
    constexpr uint32 kEntryHeader = 8, kIDBytes = 8, kBodyBytes = 11;
    const cHBPersistResourceKey key = cVQMCOMSerializer::ClassKey(kTutorialClass);
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(path.c_str()), true, true);
    if (!segment)
        return failure = "the saved city does not open for writing", false;
    std::vector<uint8> record;
    uint32 size = 0;
    const bool read = VQMReadBinaryRecord(segment, key, record, 1u << 20) && record.size() >= kEntryHeader;
    if (read)
        size = uint32(record[0]) | uint32(record[1]) << 8 | uint32(record[2]) << 16 | uint32(record[3]) << 24;
    const uint32 body = kEntryHeader + kIDBytes;
    if (!read || size != body + kBodyBytes || size > record.size() || record[body] != 2 ||
        record[body + 1] != 0)
    {
        VQMCloseSaveGame(segment);
        return failure = "no tutorial record of version 2 in the saved city", false;
    }
    const auto put32 = [&record](uint32 at, uint32 value)
    {
        for (uint32 i = 0; i < 4; ++i)
            record[at + i] = uint8(value >> (8 * i));
    };
    record[body + 2] = 1; // a tutorial city
    put32(body + 3, 0);   // on its first task
    put32(body + 7, uint32(tutorial));
    put32(4, nJXHash::CRC32(record.data() + kEntryHeader, size - kEntryHeader));
    cIHBPersistDBRecord* opened = nullptr;
    bool written = segment->OpenRecord(key, &opened, 3) && opened;
    if (written)
    {
        cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
        written = opened->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) &&
                  serial->SeekAbsolute(0) && serial->SetFieldVoid(record.data(), uint32(record.size()));
        serial = nullptr;
        written = segment->CloseRecord(&opened) && written;
    }
    VQMCloseSaveGame(segment);
    return written || (failure = "the tutorial record was not written back", false);
}
