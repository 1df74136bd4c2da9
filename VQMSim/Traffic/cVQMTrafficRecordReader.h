/*
 * Reads a traffic record field by field as a visitor: the record's description calls operator()
 * with the versions that hold a field and the field itself, and the overloads of Get and Absent
 * choose by type how to read it or what to put in its place. ReadHead comes first, because the
 * counts in mLayout size the lists that follow. List entries pass through the same operator(), so
 * their fields obey the same version tests. A failure is never cleared, and what was read counts
 * only if Ok() still holds at the end.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMStreamBlockReader.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"
#include "VQMSim/Traffic/cVQMEdgeDensityTable.h"
#include "VQMSim/Traffic/cVQMTrafficRecordLayout.h"

#include <algorithm>
#include <cmath>

// Reads the fields of the traffic record that its version holds, in the
// order the description calls them. The first failure ends the read: a
// stream error, a count the bytes left cannot hold, or a size the
// simulator cannot take.
class cVQMTrafficRecordReader
{
public:
    cVQMTrafficRecordReader(cIHBIStream& stream, uint16 version) : mStream(stream), mLayout(version) {}

    bool ReadHead()
    {
        // The reader passes itself as the visitor, so counts the version does not store keep the
        // values the layout's constructor gave them, unless they are marked to be zeroed.
        mLayout.ForEachCount(*this);
        mbOk = mbOk && mLayout.Fits();
        return Ok();
    }
    bool Ok() const { return mbOk && mBlock.Ok() && !mStream.GetError(); }

    template <class T> void operator()(VQMTrafficRecord::tVersions versions, T&& value)
    {
        // After a failure no later field is touched, neither read nor set to its absent value.
        if (!Ok())
            return;
        if (versions.Holds(mLayout.Version()))
            Get(value);
        else
            Absent(value, versions.absent);
    }

private:
    using Sim = cVQMTrafficSimulator;
    using eAbsent = VQMTrafficRecord::eAbsent;

    // Smallest stored sizes of list entries, for bounding their counts.
    static constexpr uint64 kSmallestReference = 4;
    // The 33 two-byte values are the two 4 by 4 tables, 16 each, and the total, which makes 70
    // bytes with the first 4. GetKeyed also uses this as the exact size of an entry, so it must
    // match the stored form.
    static constexpr uint64 kSmallestEdgeDensity = 4 + 33 * 2;
    static constexpr uint64 kSmallestSwitch = 4 + kSmallestReference + 12 + 1 + 2 + 8;
    static constexpr uint64 kSmallestRule = 9;
    static constexpr uint64 kSmallestTunnel = 8;
    static constexpr uint64 kSmallestPool = 2;
    static constexpr uint64 kSmallestTerminal = 6 + 1 + 2 + 4 + 8;
    static constexpr uint64 kSmallestTerminalLink = 14;
    static constexpr uint64 kSmallestConnectionLink = 16;
    // The largest city and its ring of outside cells.
    static constexpr uint32 kLargestFlagSide = 256 + 2;
    static constexpr uint16 kFirstFractionVersion = 23;
    static constexpr uint16 kFirstIntegerDensityVersion = 20;
    static constexpr uint16 kFirstSwitchStatisticsCountVersion = 34;
    static constexpr int32 kOlderSwitchStatistics = 3;

    void Fail() { mbOk = false; }

    void Get(bool& value)
    {
        // Starting from the present value keeps the flag as it was if the read stores nothing.
        uint8 byte = value ? 1 : 0;
        Get(byte);
        value = byte != 0;
    }
    void Get(uint8& value) { mBlock.Read(mStream, value); }
    void Get(int8& value) { mBlock.Read(mStream, value); }
    void Get(uint16& value) { mBlock.Read(mStream, value); }
    void Get(int16& value) { mBlock.Read(mStream, value); }
    void Get(uint32& value) { mBlock.Read(mStream, value); }
    void Get(int32& value) { mBlock.Read(mStream, value); }
    void Get(int64& value) { mBlock.Read(mStream, value); }
    void Get(float& value) { mBlock.Read(mStream, value); }
    void Get(double& value) { mBlock.Read(mStream, value); }
    void Get(VQMRect<int>& rect) { mStream >> rect; }
    void Get(std::vector<uint8>& bytes)
    {
        uint32 count = 0;
        if (!Count(1, count))
            return;
        // The count has been checked against the bytes left, so a damaged one cannot ask for a
        // huge buffer.
        bytes.assign(count, 0);
        for (uint8& byte : bytes)
            Get(byte);
    }
    template <class T, size_t N> void Get(T (&values)[N])
    {
        for (T& value : values)
            Get(value);
    }
    template <class S, class H> void Get(VQMTrafficRecord::tStoredAs<S, H> stored)
    {
        // Read in the type the record stores, then converted to the type the simulator holds.
        S value{};
        Get(value);
        stored.value = H(value);
    }
    template <class T> void Get(VQMTrafficRecord::tOrAbsent<T> value) { Get(value.value); }
    void Get(VQMTrafficRecord::tRatio ratio)
    {
        Get(ratio.value);
        // Older records store percentages: 50 becomes 0.5.
        if (mLayout.Version() < kFirstFractionVersion)
            ratio.value *= 0.01f;
    }
    template <class T> void Get(VQMTrafficRecord::tCounted<T> counted)
    {
        // Fits has limited this count to the simulator's own, which keeps both the loop and the
        // fill inside the array. Without a fill value the entries past the stored ones stay as
        // they are.
        const size_t stored = mLayout.Count(counted.count);
        for (size_t i = 0; i < stored; ++i)
            Get(counted.values[i]);
        if (counted.fill)
            std::fill(counted.values + stored, counted.values + counted.size, *counted.fill);
    }
    template <class T> void Get(VQMTrafficRecord::tDropped<T>)
    {
        // The value is read only to move the stream on to the next field.
        T dropped{};
        Get(dropped);
    }
    void Get(VQMTrafficRecord::tDroppedBytes)
    {
        std::vector<uint8> dropped;
        Get(dropped);
    }
    void Get(VQMTrafficRecord::tEdgeDensityFloats density)
    {
        // The order is that of the stream: published table, total, counting table, and a last
        // float that is read and dropped.
        GetFloats(density.value.mPublished);
        density.value.mTotal = RoundedDensity(GetFloat());
        GetFloats(density.value.mCounting);
        GetFloat();
    }
    void GetFloats(uint16 (&matrix)[4][4])
    {
        for (auto& row : matrix)
            for (uint16& value : row)
                value = RoundedDensity(GetFloat());
    }
    float GetFloat()
    {
        float value = 0.0f;
        Get(value);
        return value;
    }
    // Nearest, ties to even; negative, too large or not a number: 65535.
    static uint16 RoundedDensity(float value)
    {
        // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. A value of -0.4 becomes
        // negative zero, which still passes the test and gives 0; not a number fails both
        // comparisons.
        const float rounded = std::nearbyint(value);
        return rounded >= 0.0f && rounded <= 65535.0f ? uint16(rounded) : uint16(65535);
    }
    void Get(VQMTrafficRecord::tDestinationFlags flags)
    {
        Get(flags.rows);
        Get(flags.rowLength);
        // The city is not known yet; Init checks the sides against it.
        const uint64 size = uint64(flags.rows) * flags.rowLength;
        if (!Ok() || flags.rows > kLargestFlagSide || flags.rowLength > kLargestFlagSide ||
            size > VQMStreamBytesLeft(mStream))
            return Fail();
        flags.flags.assign(size_t(size), 0);
        for (uint8& flag : flags.flags)
            Get(flag);
    }
    void Get(VQMTrafficRecord::tTransitGrids grids)
    {
        uint32 count = 0;
        Get(count);
        // The grids have no keys and are matched by position alone, so a different number cannot
        // be assigned.
        if (count != grids.grids.size())
            return Fail();
        for (cIVQMSimGrid<float>*& grid : grids.grids)
            Get(grid);
    }
    void Get(VQMTrafficRecord::tDestinationCounts counts)
    {
        uint32 stored = 0;
        if (!Count(4, stored))
            return;
        for (uint32 i = 0; i < stored; ++i)
        {
            uint32 value = 0;
            // Kinds beyond the known ones are still read, so that the next field starts at the
            // right byte.
            Get(value);
            if (i < Sim::kDestinationKinds)
                counts.counts[i] = value;
        }
        // Unknown until the cycle counts the destinations again.
        for (size_t i = stored; i < Sim::kDestinationKinds; ++i)
            counts.counts[i] = 0xFFFFFFFF;
    }
    void Get(VQMTrafficRecord::tTripCountPairs pairs)
    {
        // Both lists get their full length whatever the record stores, so travel types it lacks
        // count 0. The stored values alternate: published, then working, for each type.
        pairs.published.assign(Sim::kTravelTypes, 0);
        pairs.working.assign(Sim::kTravelTypes, 0);
        for (size_t t = 0; t < mLayout.Count(VQMTrafficRecord::eCount::kTravelTypes); ++t)
        {
            Get(pairs.published[t]);
            Get(pairs.working[t]);
        }
    }
    // The list replaces the one held; the simulator files the terminals in
    // its indexes and counts when it takes the record over.
    void Get(VQMTrafficRecord::tFerryTerminals terminals) { Get(terminals.terminals); }
    void Get(VQMTrafficRecord::tNetworkStatistics statistics)
    {
        // Newer records hold one entry per network type, and the empty fill value keeps entries
        // beyond the stored count. Older ones place their entries through the conversion table,
        // whose length Fits has checked the count against.
        if (mLayout.Version() >= VQMTrafficRecord::kFirstNetworkTypeStatisticsVersion)
            return Get(VQMTrafficRecord::Counted(statistics.entries, VQMTrafficRecord::eCount::kNetworkTypes,
                                                 std::optional<cIVQMTrafficSimulator::NetworkStatistics>()));
        // A later entry of the same network type overwrites an earlier one.
        for (int32 i = 0; i < mLayout.OldStatistics(); ++i)
            Get(statistics.entries[VQMTrafficRecord::kLocalTypeConvTable[i]]);
    }
    void Get(VQMTrafficRecord::tSwitchStatistics statistics)
    {
        int32 count = kOlderSwitchStatistics;
        if (mLayout.Version() >= kFirstSwitchStatisticsCountVersion)
            Get(count);
        // The sign is tested before the cast. Entries past the count keep their values.
        if (count < 0 || size_t(count) > Sim::kTransitSwitchKindCount)
            return Fail();
        for (int32 i = 0; i < count; ++i)
            Get(statistics.entries[i]);
    }
    template <class T> void Get(cIVQMSimGrid<T>*& grid)
    {
        // Read into a local first, so a failure leaves the old grid in place.
        cJXAutoRefCount<cIVQMSimGrid<T>> read;
        if (!VQMReadSimGrid(mStream, read))
            return Fail();
        if (grid)
            grid->Release();
        grid = read;
        // The raw pointer needs a reference of its own, because the one held by the local ends
        // with this function.
        if (grid)
            grid->AddRef();
    }
    template <class T> void Get(cJXAutoRefCount<T>& object)
    {
        cJXAutoRefCount<T> read;
        if (!VQMReadHBSerializable(mStream, T::kIID, read.AsPPVoidParam()))
            return Fail();
        // Replaced only after a complete read; until then the old object stays.
        object = read;
    }
    // The cells are read in one block.
    void Get(std::unordered_set<uint16>& cells)
    {
        uint32 count = 0;
        // Fill asks for exactly the bytes the loop takes, 6 for 3 cells. Counts, rectangles and
        // grids are read from the stream directly, so nothing may be left over in the block.
        if (!Count(2, count) || !mBlock.Fill(mStream, uint64(count) * 2))
            return Fail();
        // Cells read are added to those already in the set.
        cells.reserve(cells.size() + count);
        for (uint32 i = 0; i < count && Ok(); ++i)
        {
            uint16 cell = 0;
            Get(cell);
            cells.insert(cell);
        }
    }
    // Reading makes a new one.
    template <class E> void Get(std::unique_ptr<E>& entry)
    {
        entry = std::make_unique<E>();
        GetEntry(*entry);
    }
    void Get(std::vector<Sim::TransitSwitchRule>& rules)
    {
        uint32 count = 0;
        if (!Count(kSmallestRule, count))
            return;
        rules.clear();
        for (uint32 i = 0; i < count && Ok(); ++i)
        {
            Sim::TransitSwitchRule rule;
            // A rule is read in full before it is judged, because a skipped one still takes up
            // bytes in the stream.
            GetEntry(rule);
            // Travel types beyond the known ones index nothing.
            if (Sim::NamesKnownTravelTypes(rule))
                rules.push_back(rule);
        }
    }
    template <class E> void Get(std::list<E>& entries)
    {
        uint32 count = 0;
        if (!Count(SmallestEntry<E>(), count))
            return;
        entries.clear();
        // The entry joins the list before its fields are read, so after a failure the last one may
        // be incomplete.
        for (uint32 i = 0; i < count && Ok(); ++i)
            GetEntry(entries.emplace_back());
    }
    template <class K, class E> void Get(std::unordered_map<K, E>& entries) { GetKeyed(entries); }
    // A key no cell has leaves the table unchanged.
    void Get(cVQMEdgeDensityTable& entries) { GetKeyed(entries); }
    // Entries join the map under their keys; a key read twice keeps the
    // later entry.
    template <class tMap> void GetKeyed(tMap& entries)
    {
        using K = typename tMap::key_type;
        using E = typename tMap::mapped_type;
        uint32 count = 0;
        // Checked before the reserve below, which would otherwise allocate for whatever count the
        // stream gives.
        if (!Count(SmallestEntry<E>(), count))
            return;
        // Edge densities of whole numbers are plain values of a fixed size,
        // read at once.
        if (std::is_same_v<E, cIVQMTrafficSimulator::TrafficEdgeDensity> &&
            mLayout.Version() >= kFirstIntegerDensityVersion &&
            !mBlock.Fill(mStream, count * kSmallestEdgeDensity))
            return Fail();
        entries.reserve(entries.size() + count);
        for (uint32 i = 0; i < count && Ok(); ++i)
        {
            K key{};
            E entry{};
            Get(key);
            GetEntry(entry);
            // Comes after GetEntry because a switch's kind mask is built from the rules just read.
            Adopted(entry);
            entries[key] = std::move(entry);
        }
    }
    void Get(std::map<uint16, cJXAutoRefCount<cKZPropertyHolder>>& pools)
    {
        uint32 count = 0;
        if (!Count(kSmallestPool, count))
            return;
        for (uint32 i = 0; i < count && Ok(); ++i)
        {
            uint16 key = 0;
            Get(key);
            cJXAutoRefCount<cKZPropertyHolder> holder(new cKZPropertyHolder());
            // A property holder reads itself from the stream and enters the map only when that
            // succeeds.
            if (!holder->Read(mStream))
                return Fail();
            pools[key] = holder;
        }
    }
    void Get(cIVQMTrafficSimulator::TrafficStats& stats) { GetEntry(stats); }
    void Get(cIVQMTrafficSimulator::NetworkStatistics& entry) { GetEntry(entry); }
    void Get(cIVQMTrafficSimulator::TransitSwitchStatistics& entry) { GetEntry(entry); }

    // The description calls back into this reader for the entry's fields, which may themselves be
    // lists; the reads nest that way.
    template <class E> void GetEntry(E& entry) { VQMTrafficRecord::ForEachEntryField(*this, entry); }
    template <class E> static constexpr uint64 SmallestEntry()
    {
        // Types without a branch of their own get the 16 bytes of a connection link. An entry type
        // that can be stored in fewer bytes needs its own branch, or valid counts could be
        // refused.
        if constexpr (std::is_same_v<E, cIVQMTrafficSimulator::TrafficEdgeDensity>)
            return kSmallestEdgeDensity;
        else if constexpr (std::is_same_v<E, Sim::TransitSwitch>)
            return kSmallestSwitch;
        else if constexpr (std::is_same_v<E, Sim::TunnelInfo>)
            return kSmallestTunnel;
        else if constexpr (std::is_same_v<E, Sim::FerryTerminal>)
            return kSmallestTerminal;
        else if constexpr (std::is_same_v<E, Sim::FerryTerminalLink>)
            return kSmallestTerminalLink;
        else
            return kSmallestConnectionLink;
    }
    // A switch's kind mask follows from its stored rules, where travel type
    // 5 has a kind as well; its travel types are found again from its
    // building.
    static void Adopted(Sim::TransitSwitch& entry)
    {
        // Cleared first, since the loop only adds bits. A rule leading to travel type 5 adds 0x20
        // to whatever KindOfRule gives for it.
        entry.mKindMask = 0;
        entry.mTravelTypes = 0;
        for (const Sim::TransitSwitchRule& rule : entry.mRules)
            entry.mKindMask |=
                Sim::KindOfRule(rule) | (rule.mToTravelType == kStoredKindTravelType ? kStoredKind : 0);
    }
    static constexpr uint16 kStoredKindTravelType = 5;
    static constexpr uint8 kStoredKind = 0x20;
    // Other entries need nothing after reading; for a switch the overload above is the better
    // match.
    template <class E> static void Adopted(E&) {}

    bool Count(uint64 bytesEach, uint32& count)
    {
        // The count is held to a fixed maximum and to what the bytes left can contain at this
        // smallest size per entry.
        if (!VQMReadBoundedCount(mStream, count, kVQMMaxStreamedOccupants, bytesEach))
            Fail();
        // Also false after an earlier failure, so callers need just this one test.
        return Ok();
    }

    // Fields a record does not hold: kept, or set to what such records imply.
    template <class T> void Absent(T& value, eAbsent absent)
    {
        // With any other setting the field keeps the value it had before the read.
        if (absent == eAbsent::kZero)
            Zero(value);
    }
    template <class T> void Absent(VQMTrafficRecord::tOrAbsent<T>& value, eAbsent)
    {
        // Such a field brings its own substitute, so the general setting is ignored.
        value.value = value.absent;
    }
    template <class T> void Zero(T& value)
    {
        // Types that cannot be default constructed or copy assigned are left unchanged, and the
        // test at compile time lets the template accept them.
        if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>)
            value = T{};
    }
    template <class T, size_t N> void Zero(T (&values)[N])
    {
        for (T& value : values)
            Zero(value);
    }
    template <class S, class H> void Zero(VQMTrafficRecord::tStoredAs<S, H>& stored) { stored.value = H{}; }
    template <class T> void Zero(VQMTrafficRecord::tCounted<T>& counted)
    {
        // Clears the whole list, not just the number of entries the record's counts give.
        std::fill(counted.values, counted.values + counted.size, T{});
    }
    void Zero(VQMTrafficRecord::tTripCountPairs& pairs)
    {
        // Sized as in Get, so both lists can be indexed by travel type whether or not the record
        // holds them.
        pairs.published.assign(Sim::kTravelTypes, 0);
        pairs.working.assign(Sim::kTravelTypes, 0);
    }

    cIHBIStream& mStream;
    // Shared by all the small reads; its own failure state is part of Ok().
    cVQMStreamBlockReader mBlock;
    cVQMTrafficRecordLayout mLayout;
    bool mbOk = true;
};
