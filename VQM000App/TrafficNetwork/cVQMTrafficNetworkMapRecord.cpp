#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Memory/JXPrefetch.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"
#include "VQMLib/Saving/cVQMStreamBlockReader.h"
#include "VQMLib/Saving/cVQMStreamBlockWriter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace
{
using tMapLaneEntry = VQMTrafficNetworkMapTypes::LaneTickEntry;
using tMapFrequency = VQMTrafficNetworkMapTypes::FrequencyEntry;
using tMapIntersection = VQMTrafficNetworkMapTypes::IntersectionArray;
using tMapJunction = VQMTrafficNetworkMapTypes::TrainJunctionArray;

constexpr int kMapRecordMaxSide = cVQMTrafficNetworkMap::kLargestCitySide;
constexpr uint32 kMapRecordMaxCells = kMapRecordMaxSide * kMapRecordMaxSide;
constexpr uint16 kMapRecordMaxSaturated = 0xFFFF;
constexpr uint32 kMapRecordMaxControl = 3;
constexpr size_t kMapRecordMaxJunctionKeys = 255;
// The least each entry takes in the record, for bounding counts by the
// bytes left. An object reference takes at least four.
constexpr uint64 kMapRecordReferenceBytes = 4;
constexpr uint64 kMapRecordTileBytes = 4 + 4 + 4 + 4 + 1 + 12 + 4 * (2 + 4 * 2) + 2 + 4;
constexpr uint64 kMapRecordLayerBytes = 8;
constexpr uint64 kMapRecordLaneBytes = 8;
constexpr uint64 kMapRecordFrequencyBytes = 10;
constexpr uint64 kMapRecordIntersectionBytes = 4 + 4 * (4 + 1 + 12);
constexpr uint64 kMapRecordUnusableBytes = 8;
constexpr uint64 kMapRecordJunctionBytes = 4 + 4 * (4 + 2);
// What a read tile and its lists take of the arena, when each list holds
// a few entries.
constexpr size_t kMapArenaBytesPerTile = sizeof(tVQMTrafficTileInfo) + 96;
// Fields that came with later versions.
constexpr uint16 kMapRecordIntegerFlows = 4;
constexpr uint16 kMapRecordFrequencies = 5;
constexpr uint16 kMapRecordJunctions = 6;
constexpr uint16 kMapRecordTrainLists = 7;

// A stored count or flow: rounded, and kept within 0 to 65535; what is not
// a number reads as none.
uint16 MapSavedCount(float value)
{
    if (!std::isfinite(value) || value <= 0.0f)
        return 0;
    return uint16(std::min(std::round(double(value)), double(kMapRecordMaxSaturated)));
}

// The rectangle with each corner held to the cells of a city of the size;
// a city of no cells holds it to cell 0.
VQMRect<int> MapCellsWithin(const VQMRect<int>& rect, int width, int height)
{
    const int lastX = std::max(width - 1, 0);
    const int lastZ = std::max(height - 1, 0);
    return {std::clamp(rect.x1, 0, lastX), std::clamp(rect.z1, 0, lastZ), std::clamp(rect.x2, 0, lastX),
            std::clamp(rect.z2, 0, lastZ)};
}

// The record's fields, written as stored, always in the newest version.
// Values and object references go to the stream in blocks.
class cMapRecordWriter
{
public:
    explicit cMapRecordWriter(cIHBOStream& stream) : mStream(stream), mBlock(stream)
    {
        // Asked once: a full city writes a reference for every tile.
        stream.QueryInterface(cIVQMDBSegmentOStream::kIID, mGame.AsPPVoidParam());
    }

    static constexpr uint16 Version() { return cVQMTrafficNetworkMap::kRecordVersion; }
    bool Has(uint16) const { return true; }

    void Field(uint32 value) { mBlock.Put(value); }
    void Field(int32 value) { mBlock.Put(value); }
    void Field(uint16 value) { mBlock.Put(value); }
    void Field(uint8 value) { mBlock.Put(value); }
    void Field(float value) { mBlock.Put(value); }
    void Occupancy(uint16 value) { mBlock.Put(float(value)); }
    void Flow(uint16 value) { mBlock.Put(value); }
    void ReservedByte() { mBlock.Put(uint8(0)); }
    void ReservedFlow() { mBlock.Put(uint16(0)); }
    // Every entry of a plain sequence is written as it stands.
    void Block(uint64) {}
    template <class I> void Reference(I* const& object)
    {
        mbReferencesWritten = mGame && mBlock.PutReference(*mGame, AsUnknown(object)) && mbReferencesWritten;
    }
    void Count(size_t count) { Field(uint32(count)); }
    // A count known only once its entries are written: its place, kept with
    // none in it, is filled in by FillCount, as a class record fills in the
    // size of each entry. Answers where it lies in the record.
    uint32 KeepCount()
    {
        mBlock.Flush();
        cIHBPersistDBSerialRecord* record = mGame ? mGame->GetRecord() : nullptr;
        const uint32 at = record ? record->GetPosition() : 0;
        Count(0);
        return at;
    }
    void FillCount(uint32 at, size_t count)
    {
        mBlock.Flush();
        // A stream without a record can take no later count: it wrote no
        // entries either, as it cannot write their references.
        cIHBPersistDBSerialRecord* record = mGame ? mGame->GetRecord() : nullptr;
        if (!record)
        {
            mbCountsFilled = mbCountsFilled && count == 0;
            return;
        }
        const uint32 end = record->GetPosition();
        mbCountsFilled = record->SeekAbsolute(at) && mStream.SetUint32(uint32(count)) &&
                         record->SeekAbsolute(end) && mbCountsFilled;
    }
    // The entries of a sequence: its count, then each.
    template <class tList, class tEach> void Sequence(const tList& list, uint64, tEach each)
    {
        Count(list.size());
        for (const auto& entry : list)
            each(entry);
    }
    template <class tList, class tEach> void PlainSequence(const tList& list, uint64 bytesEach, tEach each)
    {
        Sequence(list, bytesEach, each);
    }
    // The stream itself, for values written by its own operators.
    cIHBOStream& Stream()
    {
        mBlock.Flush();
        return mStream;
    }

    bool Succeeded()
    {
        mBlock.Flush();
        return mbReferencesWritten && mbCountsFilled && !mStream.GetError();
    }

private:
    static const cIHBUnknown* AsUnknown(const cIVQMNetworkOccupant* piece) { return piece; }
    static const cIHBUnknown* AsUnknown(const cVQMTrafficAutomaton* automaton)
    {
        return static_cast<const cIVQMAutomaton*>(automaton);
    }

    cIHBOStream& mStream;
    cJXAutoRefCount<cIVQMDBSegmentOStream> mGame;
    cVQMStreamBlockWriter mBlock;
    bool mbReferencesWritten = true;
    bool mbCountsFilled = true;
};

// The record's fields, read as stored in the record's version. After the
// first failed read the stream's sticky error leaves every later field
// alone. Where the least the fields to come take is known (Ahead), they are
// read in blocks of many, object references with them.
class cMapRecordReader
{
public:
    cMapRecordReader(cIHBIStream& stream, uint16 version) : mStream(stream), mVersion(version)
    {
        // Asked once: a full city reads a reference for every tile, and
        // several counts.
        stream.QueryInterface(cIVQMDBSegmentIStream::kIID, mGame.AsPPVoidParam());
        mRecord = VQMStreamRecord(stream);
    }

    uint16 Version() const { return mVersion; }
    bool Has(uint16 since) const { return mVersion >= since; }

    void Field(uint32& value) { Take(value); }
    void Field(int32& value) { Take(value); }
    void Field(uint16& value) { Take(value); }
    void Field(uint8& value) { Take(value); }
    void Field(float& value) { Take(value); }
    void Occupancy(uint16& value)
    {
        float read = 0.0f;
        Take(read);
        value = MapSavedCount(read);
    }
    // Early records kept flows as floats.
    void Flow(uint16& value)
    {
        if (Has(kMapRecordIntegerFlows))
            Take(value);
        else
            Occupancy(value);
    }
    void ReservedByte()
    {
        uint8 dropped = 0;
        Take(dropped);
    }
    void ReservedFlow()
    {
        uint16 dropped = 0;
        Flow(dropped);
    }
    // The next bytes, all plain values, are read at once; the fields that
    // follow take their values from them until they are used up.
    void Block(uint64 bytes)
    {
        if (!mBlock.Hold(mStream, mRecord, bytes))
            mbRead = false;
    }
    // The next bytes hold at least that many of the record's fields: they
    // may be read ahead with the fields before them.
    void Ahead(uint64 bytes) { mBlock.AllowAhead(bytes); }
    void EndAhead() { mBlock.StopAhead(); }
    // The object with one reference, or null when the reference names none
    // of the kind.
    template <class I> void Reference(I*& object)
    {
        object = nullptr;
        if (!Succeeded())
            return;
        if (!mGame || !mBlock.Reference(mStream, mRecord, *mGame, I::kIID, reinterpret_cast<void**>(&object)))
        {
            object = nullptr;
            mbRead = false;
        }
    }
    // A count of entries of at least bytesEach bytes, checked against the
    // bytes left before anything is made for them.
    bool Count(uint32& count, uint64 bytesEach)
    {
        count = 0;
        if (Succeeded())
            Take(count);
        if (!Succeeded() || count > kVQMMaxStreamedVectorSize ||
            uint64(count) * bytesEach > mBlock.BytesLeft(mRecord))
        {
            count = 0;
            mbRead = false;
            return false;
        }
        return true;
    }
    template <class tList, class tEach> void Sequence(tList& list, uint64 bytesEach, tEach each)
    {
        uint32 count = 0;
        if (!Count(count, bytesEach))
            return;
        // The count is bounded by the bytes left, so room for it is safe.
        if constexpr (requires { list.reserve(count); })
            list.reserve(list.size() + count);
        for (uint32 i = 0; i < count && Succeeded(); ++i)
            each(list.emplace_back());
    }
    // A sequence whose entries are plain values of bytesEach bytes each:
    // read in one block.
    template <class tList, class tEach> void PlainSequence(tList& list, uint64 bytesEach, tEach each)
    {
        uint32 count = 0;
        if (!Count(count, bytesEach))
            return;
        Block(count * bytesEach);
        list.reserve(list.size() + count);
        for (uint32 i = 0; i < count && Succeeded(); ++i)
            each(list.emplace_back());
    }
    void Refuse() { mbRead = false; }

    bool Succeeded() const { return mbRead && mBlock.Ok() && !mStream.GetError(); }

private:
    template <class T> void Take(T& value) { mBlock.Get(mStream, mRecord, value); }

    cIHBIStream& mStream;
    cJXAutoRefCount<cIVQMDBSegmentIStream> mGame;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> mRecord;
    cVQMStreamBlockReader mBlock;
    uint16 mVersion;
    bool mbRead = true;
};

// One lane statistics layer: its index, then each lane's key and tick. The
// rates and counts are the present traffic's and start again at 0.
template <class tIO, class tLayer> void MapLayerFields(tIO& io, tLayer& layer, uint32 index)
{
    io.Field(index);
    io.PlainSequence(layer, kMapRecordLaneBytes,
                     [&](auto& lane)
                     {
                         io.Field(lane.key);
                         io.Field(lane.laneTick);
                     });
}

// The plain values of a tile between its automata and its frequencies: the
// reserved byte, the three masks, each edge's occupancy and flows, and the
// reserved flow.
constexpr uint64 MapTileValueBytes(bool integerFlows)
{
    const uint64 flow = integerFlows ? 2 : 4;
    return 1 + 3 * 4 + 4 * (4 + 4 * flow) + flow;
}

template <class tIO, class tTile> void MapTileFields(tIO& io, tTile& tile)
{
    io.Reference(tile.piece);
    uint32 index = 0;
    io.Sequence(tile.laneTicks, kMapRecordLayerBytes,
                [&](auto& layer) { MapLayerFields(io, layer, index++); });
    io.Sequence(tile.automata, kMapRecordReferenceBytes, [&](auto& automaton) { io.Reference(automaton); });
    io.Block(MapTileValueBytes(io.Has(kMapRecordIntegerFlows)));
    io.ReservedByte();
    io.Field(tile.zoneClassMask);
    io.Field(tile.wealthMask);
    io.Field(tile.purposeMask);
    for (int edge = 0; edge < 4; ++edge)
    {
        io.Occupancy(tile.occupancy[edge]);
        for (auto& flow : tile.flow[edge])
            io.Flow(flow);
    }
    io.ReservedFlow();
    if (io.Has(kMapRecordFrequencies))
        io.PlainSequence(tile.frequencies, kMapRecordFrequencyBytes,
                         [&](auto& frequency)
                         {
                             io.Field(frequency.type);
                             io.Field(frequency.autosPerSecond);
                             io.Field(frequency.count);
                         });
}

template <class tIO, class tRecord> void MapIntersectionFields(tIO& io, tRecord& record)
{
    if (io.Has(kMapRecordTrainLists))
    {
        io.Field(record.reserved);
        io.Sequence(record.trains, kMapRecordReferenceBytes, [&](auto& train) { io.Reference(train); });
    }
    for (auto& edge : record.edges)
    {
        io.Field(edge.control);
        io.Field(edge.go);
        io.Field(edge.greenTime);
        io.Field(edge.redTime);
        io.Field(edge.timer);
    }
}

template <class tIO, class tJunction> void MapJunctionFields(tIO& io, tJunction& junction)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        io.PlainSequence(junction.keys[edge], 4, [&](auto& key) { io.Field(key); });
        io.Field(junction.current[edge]);
    }
}

// A save walks tiles, pieces and lists that lie all over the heap: each is
// asked for this many cells before it is needed, so that the walk seldom
// waits for memory.
constexpr size_t kMapCellsAhead = 4;

[[gnu::always_inline]] inline void MapFetchBytes(const void* bytes, size_t size)
{
    const auto* first = static_cast<const char*>(bytes);
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(first + offset);
    __builtin_prefetch(first + size - 1);
}

[[gnu::always_inline]] inline void MapFetchTile(const tVQMTrafficTileInfo& tile)
{
    MapFetchBytes(&tile, sizeof tile);
}

// Its piece is written to, as writing a reference takes one.
[[gnu::always_inline]] inline void MapFetchTileLists(const tVQMTrafficTileInfo& tile)
{
    if (tile.piece)
        JXPrefetchObject(tile.piece);
    __builtin_prefetch(tile.laneTicks.data());
    __builtin_prefetch(tile.frequencies.data());
}

[[gnu::always_inline]] inline void MapFetchTileLanes(const tVQMTrafficTileInfo& tile)
{
    for (const auto& layer : tile.laneTicks)
        __builtin_prefetch(layer.data());
}

// The rank of a piece the grid does not hold: after every one it does.
constexpr size_t kMapUnranked = ~size_t(0);

// Only the pieces whose entries are ordered are ranked: a full city has far
// more tiles than intersections.
template <class tEntries>
void MapRankEntries(const tEntries& entries, std::unordered_map<const void*, size_t>& rank)
{
    for (const auto& entry : entries)
        rank.try_emplace(entry.first, kMapUnranked);
}

// Pieces in the order the grid first meets them, so that a map saved twice
// writes its intersections and junctions alike.
template <class tEntries>
auto MapInGridOrder(const tEntries& entries, const std::unordered_map<const void*, size_t>& rank)
{
    std::vector<const typename tEntries::value_type*> ordered;
    for (const auto& entry : entries)
        ordered.push_back(&entry);
    const auto rankOf = [&](const void* piece)
    {
        auto found = rank.find(piece);
        return found == rank.end() ? kMapUnranked : found->second;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](auto* a, auto* b) { return rankOf(a->first) < rankOf(b->first); });
    return ordered;
}

// Drops what a read entry holds when it names no piece.
void ReleaseMapIntersection(cIVQMNetworkOccupant* piece, tMapIntersection& record)
{
    for (cVQMTrafficAutomaton* train : record.trains)
        if (train)
            train->Release();
    record.trains.clear();
    if (piece)
        piece->Release();
}
} // namespace

// What a record read holds until it is adopted whole; dropped, it releases
// every object it read.
struct cVQMTrafficNetworkMap::SavedState
{
    SavedState() = default;
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    ~SavedState()
    {
        FreeCellLists(cells);
        for (auto& [piece, record] : intersections)
            ReleaseMapIntersection(piece, record);
        for (auto& [key, pieces] : unusable)
            for (cIVQMNetworkOccupant* piece : pieces)
                piece->Release();
        for (auto& [piece, junction] : junctions)
            piece->Release();
    }

    // Made when the tile count is known; outlives the tiles freed above.
    std::unique_ptr<cVQMTrafficTileArena> arena;
    std::vector<tVQMTrafficTileInfo*> cells;
    std::vector<std::pair<cIVQMNetworkOccupant*, tMapIntersection>> intersections;
    UnusablePieces unusable;
    VQMRect<int> visible;
    float roadClock = 0.0f;
    uint8 roadPhase = 0;
    float avenueClock = 0.0f;
    uint8 avenuePhase = 0;
    std::vector<std::pair<cIVQMNetworkOccupant*, tMapJunction>> junctions;
};

bool cVQMTrafficNetworkMap::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    cMapRecordWriter io(stream);
    io.Field(kRecordVersion);
    const auto rank = WriteTiles(io);
    const auto intersections = MapInGridOrder(mIntersections, rank);
    io.Count(intersections.size());
    for (const auto* entry : intersections)
    {
        io.Reference(entry->first);
        MapIntersectionFields(io, entry->second);
    }
    WriteUnusablePieces(io);
    io.Stream() << mVisibleCells;
    io.Field(mLights.GetRoadClock());
    io.Field(mLights.GetRoadPhase());
    io.Field(mLights.GetAvenueClock());
    io.Field(mLights.GetAvenuePhase());
    const auto junctions = MapInGridOrder(mTrainJunctions.GetJunctions(), rank);
    io.Count(junctions.size());
    for (const auto* entry : junctions)
    {
        io.Reference(entry->first);
        MapJunctionFields(io, entry->second);
    }
    return io.Succeeded();
}

// The cells in index order, each list from its head, in one walk; answers
// the order in which the pieces with intersections or junctions first came.
template <class tWriter>
std::unordered_map<const void*, size_t> cVQMTrafficNetworkMap::WriteTiles(tWriter& io) const
{
    // A map read but not yet started still has its cells by index.
    const bool pending = !mLoadedCells.empty();
    const size_t cellCount = pending ? mLoadedCells.size() : size_t(mWidth) * size_t(mHeight);
    std::vector<const tVQMTrafficTileInfo*> heads(cellCount, nullptr);
    if (pending)
        heads.assign(mLoadedCells.begin(), mLoadedCells.end());
    else
        for (size_t z = 0, index = 0; z < size_t(mHeight); ++z)
            for (size_t x = 0; x < size_t(mWidth); ++x)
                heads[index++] = mGrid[(z << mRowShift) + x];
    std::unordered_map<const void*, size_t> rank;
    MapRankEntries(mIntersections, rank);
    MapRankEntries(mTrainJunctions.GetJunctions(), rank);
    size_t ranked = 0;
    io.Count(cellCount);
    // Counted as they are written, rather than in a walk of their own.
    const uint32 tileCountAt = io.KeepCount();
    size_t tileCount = 0;
    const auto aheadOf = [&](size_t index, size_t cells)
    { return index + cells < cellCount ? heads[index + cells] : nullptr; };
    for (size_t index = 0; index < cellCount; ++index)
    {
        // The first tile of a cell is asked for in steps before it is
        // written: its own lines, then its piece and lists, then the lanes
        // of its layers.
        if (const tVQMTrafficTileInfo* ahead = aheadOf(index, 3 * kMapCellsAhead))
            MapFetchTile(*ahead);
        if (const tVQMTrafficTileInfo* ahead = aheadOf(index, 2 * kMapCellsAhead))
            MapFetchTileLists(*ahead);
        if (const tVQMTrafficTileInfo* ahead = aheadOf(index, kMapCellsAhead))
            MapFetchTileLanes(*ahead);
        for (const tVQMTrafficTileInfo* tile = heads[index]; tile; tile = tile->next)
        {
            io.Field(uint32(index));
            MapTileFields(io, *tile);
            ++tileCount;
            if (rank.empty())
                continue;
            if (auto found = rank.find(tile->piece); found != rank.end() && found->second == kMapUnranked)
                found->second = ranked++;
        }
    }
    io.FillCount(tileCountAt, tileCount);
    return rank;
}

// By key, so that two saves of the same pieces agree.
template <class tWriter> void cVQMTrafficNetworkMap::WriteUnusablePieces(tWriter& io) const
{
    const std::map<uint32, std::vector<cIVQMNetworkOccupant*>> unusable(mUnusablePieces.begin(),
                                                                        mUnusablePieces.end());
    io.Count(unusable.size());
    for (const auto& [key, pieces] : unusable)
    {
        io.Field(key);
        io.Sequence(pieces, kMapRecordReferenceBytes,
                    [&](cIVQMNetworkOccupant* const& piece) { io.Reference(piece); });
    }
}

bool cVQMTrafficNetworkMap::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    cMapRecordReader io(stream, version);
    SavedState state;
    uint32 cellCount = 0;
    io.Field(cellCount);
    if (cellCount > kMapRecordMaxCells)
        return false;
    ReadTiles(io, state, cellCount);
    ReadIntersections(io, state);
    ReadUnusablePieces(io, state);
    stream >> state.visible;
    // Walked cell by cell: a damaged rectangle must not reach past any city.
    state.visible = MapCellsWithin(state.visible, kMapRecordMaxSide, kMapRecordMaxSide);
    io.Field(state.roadClock);
    io.Field(state.roadPhase);
    io.Field(state.avenueClock);
    io.Field(state.avenuePhase);
    if (io.Has(kMapRecordJunctions))
        ReadJunctions(io, state);
    if (!io.Succeeded())
        return false;
    AdoptSavedState(state);
    return true;
}

// Each tile goes at the tail of its cell's list.
template <class tReader>
void cVQMTrafficNetworkMap::ReadTiles(tReader& io, SavedState& state, uint32 cellCount)
{
    state.cells.assign(cellCount, nullptr);
    std::vector<tVQMTrafficTileInfo*> tails(cellCount, nullptr);
    uint32 tileCount = 0;
    io.Count(tileCount, kMapRecordTileBytes);
    // Room for each tile and lists of a few entries; a larger record takes
    // further chunks.
    state.arena = std::make_unique<cVQMTrafficTileArena>(size_t(tileCount) * kMapArenaBytesPerTile);
    for (uint32 i = 0; i < tileCount && io.Succeeded(); ++i)
    {
        // However their lists run, the tiles still to come take at least
        // this much: so much may be read ahead.
        io.Ahead(uint64(tileCount - i) * kMapRecordTileBytes);
        uint32 index = 0;
        io.Field(index);
        auto* tile = NewTile(*state.arena);
        MapTileFields(io, *tile);
        // Automata that could not be made are left out, and so is a tile
        // whose piece could not be.
        tile->automata.remove(nullptr);
        if (index >= cellCount)
            io.Refuse();
        if (index >= cellCount || !tile->piece)
        {
            FreeTile(tile);
            continue;
        }
        (tails[index] ? tails[index]->next : state.cells[index]) = tile;
        tails[index] = tile;
    }
    io.EndAhead();
    // What the lists gain in play comes from the heap.
    state.arena->Seal();
}

template <class tReader> void cVQMTrafficNetworkMap::ReadIntersections(tReader& io, SavedState& state)
{
    uint32 count = 0;
    io.Count(count, kMapRecordIntersectionBytes);
    for (uint32 i = 0; i < count && io.Succeeded(); ++i)
    {
        auto& [piece, record] = state.intersections.emplace_back();
        io.Reference(piece);
        MapIntersectionFields(io, record);
        record.trains.remove(nullptr);
        for (IntersectionInfo& edge : record.edges)
            if (edge.control > kMapRecordMaxControl)
                edge.control = 0;
        if (!piece)
        {
            ReleaseMapIntersection(piece, record);
            state.intersections.pop_back();
        }
    }
}

template <class tReader> void cVQMTrafficNetworkMap::ReadUnusablePieces(tReader& io, SavedState& state)
{
    uint32 count = 0;
    io.Count(count, kMapRecordUnusableBytes);
    for (uint32 i = 0; i < count && io.Succeeded(); ++i)
    {
        uint32 key = 0;
        io.Field(key);
        std::vector<cIVQMNetworkOccupant*> pieces;
        io.Sequence(pieces, kMapRecordReferenceBytes,
                    [&](cIVQMNetworkOccupant*& piece) { io.Reference(piece); });
        std::erase(pieces, nullptr);
        if (!pieces.empty())
        {
            auto& kept = state.unusable[key];
            kept.insert(kept.end(), pieces.begin(), pieces.end());
        }
    }
}

template <class tReader> void cVQMTrafficNetworkMap::ReadJunctions(tReader& io, SavedState& state)
{
    uint32 count = 0;
    io.Count(count, kMapRecordJunctionBytes);
    for (uint32 i = 0; i < count && io.Succeeded(); ++i)
    {
        auto& [piece, junction] = state.junctions.emplace_back();
        io.Reference(piece);
        MapJunctionFields(io, junction);
        for (int edge = 0; edge < 4; ++edge)
        {
            if (junction.keys[edge].size() > kMapRecordMaxJunctionKeys)
                io.Refuse();
            if (junction.current[edge] >= junction.keys[edge].size())
                junction.current[edge] = 0;
        }
        if (!piece)
            state.junctions.pop_back();
    }
}

// Whatever the map held gives way to the record.
void cVQMTrafficNetworkMap::AdoptSavedState(SavedState& state)
{
    FreeRecordedState();
    mpTileArena = std::move(state.arena);
    mLoadedCells.swap(state.cells);
    for (auto& [piece, record] : state.intersections)
        mLights.AdoptIntersection(piece, std::move(record));
    state.intersections.clear();
    mUnusablePieces.swap(state.unusable);
    mVisibleCells = state.visible;
    mLights.SetClocks(state.roadClock, state.roadPhase, state.avenueClock, state.avenuePhase);
    for (auto& [piece, junction] : state.junctions)
        mTrainJunctions.AdoptTrainJunction(piece, std::move(junction));
    state.junctions.clear();
    mbLoaded = true;
}

// The saved cells fit only a city of the same size; a record of another
// size is dropped whole.
void cVQMTrafficNetworkMap::LayOutLoadedCells()
{
    if (!mbLoaded)
        return;
    // The saved view is only a cache of the view: it stays within this city
    // whatever becomes of the cells.
    mVisibleCells = MapCellsWithin(mVisibleCells, mWidth, mHeight);
    if (mLoadedCells.size() != size_t(mWidth) * size_t(mHeight))
    {
        const VQMRect<int> visible = mVisibleCells;
        const int width = mWidth;
        const int height = mHeight;
        FreeRecordedState();
        AllocateGrid(width, height);
        mVisibleCells = visible;
        mbLoaded = false;
        return;
    }
    for (size_t index = 0; index < mLoadedCells.size(); ++index)
        CellHead(int(index % size_t(mWidth)), int(index / size_t(mWidth))) = mLoadedCells[index];
    mLoadedCells.clear();
}

void cVQMTrafficNetworkMap::FreeLoadedCells()
{
    FreeCellLists(mLoadedCells);
    mLoadedCells.clear();
}
