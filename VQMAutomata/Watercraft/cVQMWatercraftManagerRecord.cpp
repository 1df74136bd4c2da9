/*
 * Saves and restores the launch props, boat sources and ferry terminals with their routes, after a
 * version number and the base manager's own record. Write and Read depend on the same order, which
 * for routes lives in ForEachRouteField, walked by a reader or a writer object. Both objects
 * remember failures, so callers can ask IsSound after a run of fields. Reading fills separate
 * tables and moves them into the manager at the end; the boats held in the tables are not written
 * with them.
 */
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHeldReference.h"

namespace
{
using tFerryRouteInfo = cIVQMTrafficSimulator::FerryRouteInfo;

// The smallest saved object reference, and the smallest saved entry of each
// table.
constexpr uint64 kReferenceBytes = 4;
constexpr uint64 kLaunchPropBytes = 2 * kReferenceBytes;
constexpr uint64 kBoatSourceBytes = kReferenceBytes;
constexpr uint64 kTerminalBytes = 2 * kReferenceBytes + 4;
// Two lots, the type, four counters, the flag, two connection numbers and the counts of two byte
// lists: 8 + 4 + 8 + 1 + 4 + 8 = 33 bytes with both lists empty. It has to follow any change to
// ForEachRouteField.
constexpr uint64 kRouteBytes = 2 * kReferenceBytes + 4 + 4 * 2 + 1 + 2 * 2 + 2 * 4;
// A ferry type the record does not know is saved as this and loads as a
// passenger ferry.
constexpr int32 kUnknownFerryType = -1;

// The ferry type in its saved form.
template <class T> struct tSavedFerryType
{
    T& type;
};
// Keeps the constness of the field: a const route picks the writer's overload for const int32, a
// mutable one the reader's.
template <class T> tSavedFerryType(T&) -> tSavedFerryType<T>;

// Reads fields of the record; the first failure spoils the rest.
class cRouteFieldReader
{
public:
    explicit cRouteFieldReader(cIHBIStream& stream) : mStream(stream) {}

    template <class T> void operator()(cJXAutoRefCount<T>& held)
    {
        // Once mbSound is false the right side is skipped, so nothing more is read and held keeps
        // its value.
        mbSound = mbSound && VQMReadHeldReference(mStream, held);
    }
    void operator()(tSavedFerryType<int32> field)
    {
        int32 type = 0;
        mbSound = mbSound && mStream.GetSint32(type);
        const bool known = type == cIVQMTrafficSimulator::kFerryTypePassenger ||
                           type == cIVQMTrafficSimulator::kFerryTypeCar;
        field.type = known ? type : cIVQMTrafficSimulator::kFerryTypePassenger;
    }
    void operator()(uint16& value) { mbSound = mbSound && mStream.GetUint16(value); }
    void operator()(int16& value) { mbSound = mbSound && mStream.GetSint16(value); }
    void operator()(bool& value)
    {
        uint8 flag = 0;
        mbSound = mbSound && mStream.GetUint8(flag);
        value = flag != 0;
    }
    void operator()(std::vector<uint8>& bytes)
    {
        uint32 count = 0;
        // The count is checked against a ceiling before resize, so a damaged one cannot ask for a
        // huge buffer.
        mbSound = mbSound && VQMReadBoundedCount(mStream, count, kVQMMaxStreamedVectorSize, 1);
        if (!mbSound)
            return;
        bytes.resize(count);
        mbSound = count == 0 || mStream.GetVoid(bytes.data(), count);
    }
    bool ReadCount(uint64 bytesEach, uint32& count)
    {
        mbSound = mbSound && VQMReadBoundedCount(mStream, bytesEach, count);
        return mbSound;
    }
    bool IsSound() const { return mbSound && !mStream.GetError(); }

private:
    cIHBIStream& mStream;
    bool mbSound = true;
};

class cRouteFieldWriter
{
public:
    explicit cRouteFieldWriter(cIHBOStream& stream) : mStream(stream) {}

    template <class T> void operator()(const cJXAutoRefCount<T>& held)
    {
        // The write stands left of the && so that it still happens after an earlier failure, which
        // stays remembered.
        mbSound = VQMWriteHBSerializable(mStream, held) && mbSound;
    }
    void operator()(tSavedFerryType<const int32> field)
    {
        const bool known = field.type == cIVQMTrafficSimulator::kFerryTypePassenger ||
                           field.type == cIVQMTrafficSimulator::kFerryTypeCar;
        mStream.SetSint32(known ? field.type : kUnknownFerryType);
    }
    // The results of the plain fields are not looked at one by one; IsSound picks up failures from
    // the stream's error state.
    void operator()(uint16 value) { mStream.SetUint16(value); }
    void operator()(int16 value) { mStream.SetSint16(value); }
    void operator()(bool value) { mStream.SetUint8(value ? 1 : 0); }
    void operator()(const std::vector<uint8>& bytes)
    {
        mStream.SetUint32(uint32(bytes.size()));
        if (!bytes.empty())
            mStream.SetVoid(bytes.data(), uint32(bytes.size()));
    }
    bool IsSound() const { return mbSound && !mStream.GetError(); }

private:
    cIHBOStream& mStream;
    bool mbSound = true;
};

// The saved fields of a route, in their order; reading and writing both
// walk this list.
template <class tInfo, class tVisit> void ForEachRouteField(tInfo& info, tVisit& visit)
{
    visit(info.mpLotA);
    visit(info.mpLotB);
    visit(tSavedFerryType{info.mFerryType});
    for (auto* counter : {&info.mOutboundAToB, &info.mOutboundBToA, &info.mReturnAToB, &info.mReturnBToA})
        visit(*counter);
    visit(info.mbToNeighbor);
    visit(info.mConnectionX);
    visit(info.mConnectionZ);
    visit(info.mRouteAToB);
    visit(info.mRouteBToA);
}

// What the record holds, read apart from the manager so that a refused
// record leaves the tables as they were.
struct tTables
{
    cVQMWatercraftManager::tLaunchProps launchProps;
    cVQMWatercraftManager::tMarinaBoats marinaBoats;
    cVQMWatercraftManager::tFerryTerminals terminals;
};

// Entries whose lot or prop did not come back are left out.
bool ReadLaunchProps(cRouteFieldReader& read, tTables& tables)
{
    uint32 count = 0;
    // Reading the count is the loop's first step; if it fails, IsSound ends the loop before count
    // is used.
    for (read.ReadCount(kLaunchPropBytes, count); read.IsSound() && count > 0; --count)
    {
        cJXAutoRefCount<cIVQMLot> lot;
        cJXAutoRefCount<cIVQMOccupant> prop;
        read(lot);
        read(prop);
        // Both references are read before either is tested, or the next entry would start in the
        // wrong place. For a lot met twice emplace keeps the first prop.
        if (lot && prop)
            tables.launchProps.emplace(lot, prop);
    }
    return read.IsSound();
}

bool ReadBoatSources(cRouteFieldReader& read, tTables& tables)
{
    uint32 count = 0;
    for (read.ReadCount(kBoatSourceBytes, count); read.IsSound() && count > 0; --count)
    {
        cJXAutoRefCount<cIVQMOccupant> prop;
        read(prop);
        if (prop)
            tables.marinaBoats.emplace(prop, nullptr);
    }
    return read.IsSound();
}

bool ReadRoutes(cRouteFieldReader& read, std::vector<cVQMWatercraftManager::FerryRouteInformation>& routes)
{
    uint32 count = 0;
    for (read.ReadCount(kRouteBytes, count); read.IsSound() && count > 0; --count)
    {
        cVQMWatercraftManager::FerryRouteInformation route;
        ForEachRouteField(route.mRouteInfo, read);
        // Not a saved field, so it is set here. A route needs its lot A; one whose lot B is
        // missing is kept.
        route.mStartAtFirstTerminal = true;
        if (route.mRouteInfo.mpLotA)
            routes.push_back(std::move(route));
    }
    return read.IsSound();
}

bool ReadTerminals(cRouteFieldReader& read, tTables& tables)
{
    uint32 count = 0;
    for (read.ReadCount(kTerminalBytes, count); read.IsSound() && count > 0; --count)
    {
        cJXAutoRefCount<cIVQMLot> lot;
        cVQMWatercraftManager::FerryTerminalInformation terminal;
        read(lot);
        read(terminal.mTerminalProp);
        // The routes are read even for a terminal that is then left out, because they lie in the
        // stream between this entry and the next.
        if (!ReadRoutes(read, terminal.mRoutes))
            return false;
        if (lot && terminal.mTerminalProp && !tables.terminals.contains(lot))
            tables.terminals.emplace(lot, std::move(terminal));
    }
    return read.IsSound();
}
} // namespace

bool cVQMWatercraftManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kWatercraftRecordVersion);
    if (!cVQMAutomataManager::Write(stream))
        return false;
    cRouteFieldWriter write(stream);
    stream.SetSint32(int32(mLaunchProps.size()));
    for (const auto& [lot, prop] : mLaunchProps)
        write(lot), write(prop);
    stream.SetSint32(int32(mMarinaBoats.size()));
    // The prop alone is saved; ReadBoatSources restores it with no boat.
    for (const auto& [prop, boat] : mMarinaBoats)
        write(prop);
    stream.SetSint32(int32(mFerryTerminals.size()));
    for (const auto& [lot, terminal] : mFerryTerminals)
    {
        write(lot);
        write(terminal.mTerminalProp);
        stream.SetSint32(int32(terminal.mRoutes.size()));
        for (const FerryRouteInformation& route : terminal.mRoutes)
            ForEachRouteField(route.mRouteInfo, write);
    }
    return write.IsSound();
}

bool cVQMWatercraftManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kWatercraftRecordVersion)
        return false;
    // Older layouts go to ReadInternal, with the version already taken off the stream; a newer one
    // was refused above.
    if (version < kWatercraftRecordVersion)
        return ReadInternal(stream, version) && !stream.GetError();
    if (!cVQMAutomataManager::Read(stream))
        return false;
    cRouteFieldReader read(stream);
    tTables tables;
    if (!ReadLaunchProps(read, tables) || !ReadBoatSources(read, tables) || !ReadTerminals(read, tables))
        return false;
    // Reached when all the tables were read soundly. Edge boats are not among the saved tables, so
    // their list starts empty.
    mEdgeBoats.clear();
    mLaunchProps = std::move(tables.launchProps);
    mMarinaBoats = std::move(tables.marinaBoats);
    mFerryTerminals = std::move(tables.terminals);
    return true;
}
