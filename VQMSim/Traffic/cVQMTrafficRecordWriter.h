/*
 * Turns the fields of a traffic record into bytes laid out as a chosen record version expects. The
 * caller writes the head, passes the fields through the call operator, which drops those the
 * version lacks, and ends with Finish. Overloads of Put pick the form for each type: plain numbers
 * gather in a block, while rectangles, byte lists, objects and property holders go straight to the
 * stream once that block is flushed. Both routes share one stream, so the flush keeps their order.
 * A failed object or holder write sets a flag that makes later fields do nothing.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMStreamBlockWriter.h"
#include "VQMSim/Traffic/cVQMEdgeDensityTable.h"
#include "VQMSim/Traffic/cVQMTrafficRecordLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

// Writes the fields of the traffic record that the layout's version holds,
// in the order the description calls them; stops at the first failure.
// Plain values go to the stream in blocks between the fields that the
// stream writes itself.
class cVQMTrafficRecordWriter
{
public:
    cVQMTrafficRecordWriter(cIHBOStream& stream, uint16 version)
        : mStream(stream), mBlock(stream), mLayout(version)
    {
    }

    void WriteHead()
    {
        Put(mLayout.Version());
        mLayout.ForEachCount(*this);
    }
    // Writes what is still gathered; true when the whole record was written.
    bool Finish()
    {
        // The flush comes before the error test; the other way round, a failure while the last
        // block goes out would be missed.
        mBlock.Flush();
        return mbOk && !mStream.GetError();
    }

    template <class T> void operator()(VQMTrafficRecord::tVersions versions, T&& value)
    {
        if (mbOk && versions.Holds(mLayout.Version()))
            Put(value);
    }

private:
    using Sim = cVQMTrafficSimulator;

    void Put(bool value) { mBlock.Put(uint8(value ? 1 : 0)); }
    void Put(uint8 value) { mBlock.Put(value); }
    void Put(int8 value) { mBlock.Put(value); }
    void Put(uint16 value) { mBlock.Put(value); }
    void Put(int16 value) { mBlock.Put(value); }
    void Put(uint32 value) { mBlock.Put(value); }
    void Put(int32 value) { mBlock.Put(value); }
    void Put(int64 value) { mBlock.Put(value); }
    void Put(float value) { mBlock.Put(value); }
    void Put(double value) { mBlock.Put(value); }
    void Put(const VQMRect<int>& rect) { Stream() << rect; }
    void Put(std::vector<uint8>& bytes) { Stream() << bytes; }
    template <class T, size_t N> void Put(T (&values)[N])
    {
        for (T& value : values)
            Put(value);
    }
    template <class S, class H> void Put(VQMTrafficRecord::tStoredAs<S, H> stored) { Put(S(stored.value)); }
    template <class T> void Put(VQMTrafficRecord::tOrAbsent<T> value) { Put(value.value); }
    void Put(VQMTrafficRecord::tRatio ratio)
    {
        // Versions below 23 hold percentages: a ratio of 0.25 goes out as 25.0 for version 22 and
        // as 0.25 for version 23.
        Put(mLayout.Version() < kFirstFractionVersion ? ratio.value * 100.0f : ratio.value);
    }
    template <class T> void Put(VQMTrafficRecord::tCounted<T> counted)
    {
        // The layout's count sets the length, not the array. With 9 values and a count of 12,
        // three default values follow; with a count of 8, the ninth value is left out.
        for (size_t i = 0; i < mLayout.Count(counted.count); ++i)
        {
            // A named copy, because several entry overloads take a non-const reference, which a
            // temporary cannot bind to.
            T value = i < counted.size ? counted.values[i] : T{};
            Put(value);
        }
    }
    // Keeps the place of a field that has no value in the simulator, so that the fields after it
    // stay at their positions.
    template <class T> void Put(VQMTrafficRecord::tDropped<T>) { Put(T{}); }
    void Put(VQMTrafficRecord::tDroppedBytes) { Put(uint32(0)); }
    void Put(VQMTrafficRecord::tEdgeDensityFloats density)
    {
        // Sixteen published floats, the total, sixteen counting floats and a closing zero make 34
        // floats per entry, with the 16-bit counts widened on the way.
        PutFloats(density.value.mPublished);
        Put(float(density.value.mTotal));
        PutFloats(density.value.mCounting);
        Put(0.0f);
    }
    void PutFloats(const uint16 (&matrix)[4][4])
    {
        for (const auto& row : matrix)
            for (uint16 value : row)
                Put(float(value));
    }
    void Put(VQMTrafficRecord::tDestinationFlags flags)
    {
        Put(flags.rows);
        Put(flags.rowLength);
        // The stored shape promises rows times rowLength bytes, so exactly that many follow:
        // missing flags go out as 0 and surplus ones are left out. Widening before the
        // multiplication keeps the product from wrapping at 32 bits where size_t is wider.
        const size_t size = size_t(flags.rows) * flags.rowLength;
        for (size_t i = 0; i < size; ++i)
            Put(i < flags.flags.size() ? flags.flags[i] : uint8(0));
    }
    void Put(VQMTrafficRecord::tTransitGrids grids)
    {
        Put(uint32(grids.grids.size()));
        for (cIVQMSimGrid<float>* grid : grids.grids)
            Put(grid);
    }
    void Put(VQMTrafficRecord::tDestinationCounts counts)
    {
        Put(uint32(Sim::kDestinationKinds));
        Put(counts.counts);
    }
    void Put(VQMTrafficRecord::tTripCountPairs pairs)
    {
        // The two lists are interleaved: published 0, working 0, published 1, working 1. A list
        // shorter than the layout's count is filled up with zeros.
        for (size_t t = 0; t < mLayout.Count(VQMTrafficRecord::eCount::kTravelTypes); ++t)
        {
            Put(t < pairs.published.size() ? pairs.published[t] : 0u);
            Put(t < pairs.working.size() ? pairs.working[t] : 0u);
        }
    }
    void Put(VQMTrafficRecord::tFerryTerminals terminals) { Put(terminals.terminals); }
    void Put(VQMTrafficRecord::tNetworkStatistics statistics)
    {
        // Older versions keep the entries in an order of their own, so place i takes the entry
        // whose index the conversion table gives for i.
        if (mLayout.Version() >= VQMTrafficRecord::kFirstNetworkTypeStatisticsVersion)
            Put(VQMTrafficRecord::Counted(statistics.entries, VQMTrafficRecord::eCount::kNetworkTypes,
                                          std::optional<cIVQMTrafficSimulator::NetworkStatistics>()));
        else
            for (int32 i = 0; i < mLayout.OldStatistics(); ++i)
                Put(statistics.entries[VQMTrafficRecord::kLocalTypeConvTable[i]]);
    }
    void Put(VQMTrafficRecord::tSwitchStatistics statistics)
    {
        size_t count = kOlderSwitchStatistics;
        if (mLayout.Version() >= kFirstSwitchStatisticsCountVersion)
        {
            count = Sim::kTransitSwitchKindCount;
            Put(int32(count));
        }
        for (size_t i = 0; i < count; ++i)
            Put(statistics.entries[i]);
    }
    // The cast to the base pointer leads to the object overload; without it the call would pick
    // this template again and never end.
    template <class T> void Put(cIVQMSimGrid<T>* grid) { Put(static_cast<const cIHBUnknown*>(grid)); }
    template <class T> void Put(const cJXAutoRefCount<T>& object)
    {
        Put(static_cast<const cIHBUnknown*>(static_cast<T*>(object)));
    }
    void Put(const cIHBUnknown* object) { mbOk = mbOk && VQMWriteHBSerializable(Stream(), object); }
    // Sets and maps in the order of their keys, so that a record read back
    // is written to the same bytes. A cell set marks its cells in a bitmap
    // of every 16-bit key and walks it: a full city's set is in order in one
    // pass instead of a sort.
    void Put(const std::unordered_set<uint16>& cells)
    {
        std::array<uint64, 0x10000 / 64> marked{};
        // Cell 258 sets bit 2 of word 4, and the walk below turns that back into 4 * 64 + 2 = 258.
        for (uint16 cell : cells)
            marked[cell / 64] |= uint64(1) << (cell % 64);
        Put(uint32(cells.size()));
        for (size_t word = 0; word < marked.size(); ++word)
            for (uint64 bits = marked[word]; bits != 0; bits &= bits - 1)
                Put(uint16(word * 64 + size_t(std::countr_zero(bits))));
    }
    template <class E> void Put(const std::unique_ptr<E>& entry)
    {
        // A null entry goes out as a default one and still fills its slot, so both cases give the
        // same bytes.
        E written = entry ? *entry : E();
        PutEntry(written);
    }
    template <class E> void Put(std::vector<E>& entries) { PutEntries(entries); }
    template <class E> void Put(std::list<E>& entries) { PutEntries(entries); }
    template <class K, class E> void Put(std::unordered_map<K, E>& entries) { PutKeyed(entries); }
    void Put(cVQMEdgeDensityTable& entries) { PutKeyed(entries); }
    // Keyed entries go out in the order of their keys.
    template <class tMap> void PutKeyed(tMap& entries)
    {
        using K = typename tMap::key_type;
        using E = typename tMap::mapped_type;
        std::vector<std::pair<K, E*>> sorted;
        sorted.reserve(entries.size());
        for (auto& [key, entry] : entries)
            sorted.emplace_back(key, &entry);
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Put(uint32(sorted.size()));
        for (auto& [key, entry] : sorted)
        {
            Put(key);
            PutEntry(*entry);
        }
    }
    void Put(const std::map<uint16, cJXAutoRefCount<cKZPropertyHolder>>& pools)
    {
        Put(uint32(pools.size()));
        for (const auto& [key, holder] : pools)
        {
            Put(key);
            // A null holder is written as an empty one, because its key and the pool count are
            // already out.
            mbOk = mbOk && (holder ? holder->Write(Stream()) : cKZPropertyHolder().Write(Stream()));
        }
    }
    void Put(cIVQMTrafficSimulator::TrafficStats& stats) { PutEntry(stats); }
    void Put(cIVQMTrafficSimulator::NetworkStatistics& entry) { PutEntry(entry); }
    void Put(cIVQMTrafficSimulator::TransitSwitchStatistics& entry) { PutEntry(entry); }

    template <class Entries> void PutEntries(Entries& entries)
    {
        Put(uint32(entries.size()));
        for (auto& entry : entries)
            PutEntry(entry);
    }
    // Entry fields come back through the call operator, so each is tested against the version just
    // like a field of the record itself.
    template <class E> void PutEntry(E& entry) { VQMTrafficRecord::ForEachEntryField(*this, entry); }

    static constexpr uint16 kFirstFractionVersion = 23;
    static constexpr uint16 kFirstSwitchStatisticsCountVersion = 34;
    static constexpr size_t kOlderSwitchStatistics = 3;

    // The stream itself, for fields it writes by its own operations: what is
    // gathered goes first.
    cIHBOStream& Stream()
    {
        mBlock.Flush();
        return mStream;
    }

    cIHBOStream& mStream;
    cVQMStreamBlockWriter mBlock;
    cVQMTrafficRecordLayout mLayout;
    bool mbOk = true;
};
