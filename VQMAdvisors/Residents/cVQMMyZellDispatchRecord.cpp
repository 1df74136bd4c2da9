/*
 * Saves and restores a resident's dispatch as one versioned record. A single list of fields,
 * ForEachSavedField, drives the writer, the reader and the final exchange, so the order of that
 * list is the layout of the record. Writing puts the version first and then visits the fields.
 * Reading checks the version, fills a separate dispatch and swaps it into this one only after the
 * whole record has proved sound, so a refused record leaves the live dispatch's fields as they
 * were.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <deque>
#include <map>
#include <utility>

namespace nsMyZellDispatchRecord
{
// The smallest saved forms, for checking a count against the bytes left.
// Records before version 2 kept a route cell in one unsigned byte, which
// cannot hold the cells just outside the city that a trip to a neighbour
// passes.
constexpr int32 kWideRouteVersion = 2;
// One byte each for x, z and the travel type.
constexpr uint64 kNarrowRouteNodeBytes = 3;
// Two bytes each for x and z, one for the travel type, as cWriter lays them out.
constexpr uint64 kWideRouteNodeBytes = 5;
// The type and the offset take 4 bytes each, which leaves 12 for the key.
constexpr uint64 kModelBytes = 20;
constexpr uint64 kSmallestLocationBytes = 38;

// Writes each saved field in its wire form.
class cWriter
{
public:
    explicit cWriter(cIHBOStream& stream) : mStream(stream) {}

    void operator()(const bool& value) { mStream << value; }
    void operator()(const int32& value) { mStream.SetSint32(value); }
    void operator()(const uint32& value) { mStream.SetUint32(value); }
    void operator()(const cJXString& text) { mStream.SetHBStr(text); }
    // The &= still writes the location after an earlier failure, but one failure is enough to keep
    // mbSound false to the end.
    void operator()(const cVQMMyZellDispatch::cLocation& location) { mbSound &= location.Write(mStream); }
    template <class T> void operator()(const cJXAutoRefCount<T>& held) { reference(held); }
    void operator()(cIVQMMyZell* const& owner) { reference(owner); }
    // The count goes first, since the reader checks it before taking any node. Nodes go out in the
    // wide form whatever version the dispatch was read from.
    void operator()(const cVQMMyZellDispatch::tRoute& route)
    {
        mStream.SetSint32(int32(route.size()));
        for (const cIVQMPathFinder::RouteData& node : route)
        {
            mStream.SetSint16(node.x);
            mStream.SetSint16(node.z);
            mStream.SetUint8(node.travelType);
        }
    }
    void operator()(const std::map<int32, cVQMMyZellDispatch::cModel>& models)
    {
        mStream.SetSint32(int32(models.size()));
        for (const auto& [type, model] : models)
        {
            mStream.SetSint32(type);
            mStream << model.key;
            mStream.SetSint32(model.offset);
        }
    }
    void operator()(const std::deque<cVQMMyZellDispatch::cLocation>& locations)
    {
        mStream.SetSint32(int32(locations.size()));
        for (const cVQMMyZellDispatch::cLocation& location : locations)
            (*this)(location);
    }

    bool IsSound() const { return mbSound && !mStream.GetError(); }

private:
    void reference(const cIHBUnknown* object) { mbSound &= VQMWriteHBSerializable(mStream, object); }

    cIHBOStream& mStream;
    bool mbSound = true;
};

// Reads each saved field; a count the record cannot hold or a reference
// that does not read spoils the record.
class cReader
{
public:
    // The version settles the width of a route cell for the whole record: version 1 reads bytes,
    // version 2 and up reads 16-bit values.
    cReader(cIHBIStream& stream, int32 version) : mStream(stream), mbWideRoute(version >= kWideRouteVersion)
    {
    }

    void operator()(bool& value) { mStream >> value; }
    void operator()(int32& value) { mStream.GetSint32(value); }
    void operator()(uint32& value) { mStream.GetUint32(value); }
    void operator()(cJXString& text)
    {
        // A picture named by a saved record must stay inside the resident folder.
        mStream.GetHBStr(text);
        // A refused name becomes empty and the record stays sound, so a bad picture name does not
        // cost the player the resident's trip.
        if (text.Strlen() != 0 && !cVQMMyZell::IsPlainFileName(text))
            text = cJXString();
    }
    // Once mbSound is false the && skips the read. Plain values are still taken from the stream
    // after that, but they are thrown away with the record.
    void operator()(cVQMMyZellDispatch::cLocation& location) { mbSound = mbSound && location.Read(mStream); }
    template <class T> void operator()(cJXAutoRefCount<T>& held)
    {
        mbSound = mbSound && VQMReadHeldReference(mStream, held);
    }
    void operator()(cIVQMMyZell*& owner)
    {
        // Not counted: the resident owns the dispatch.
        cJXAutoRefCount<cIVQMMyZell> read;
        mbSound = mbSound && VQMReadHeldReference(mStream, read);
        // The holder gives up its reference on return, so this pointer is borrowed and lasts only
        // as long as something else keeps the resident alive.
        owner = read;
    }
    void operator()(cVQMMyZellDispatch::tRoute& route)
    {
        int32 count = 0;
        // With 30 bytes left a version 1 record may claim at most 10 nodes (30 / 3) and a version
        // 2 record at most 6 (30 / 5).
        if (!readCount(mbWideRoute ? kWideRouteNodeBytes : kNarrowRouteNodeBytes, count))
            return;
        for (int32 index = 0; index < count; ++index)
        {
            cIVQMPathFinder::RouteData node;
            readRouteCell(node.x);
            readRouteCell(node.z);
            mStream.GetUint8(node.travelType);
            route.push_back(node);
        }
    }
    void operator()(std::map<int32, cVQMMyZellDispatch::cModel>& models)
    {
        int32 count = 0;
        if (!readCount(kModelBytes, count))
            return;
        for (int32 index = 0; index < count; ++index)
        {
            int32 type = 0;
            cVQMMyZellDispatch::cModel model;
            mStream.GetSint32(type);
            mStream >> model.key;
            mStream.GetSint32(model.offset);
            // An entry already in the map wins, so of two saved models with the same type the
            // first is kept.
            models.emplace(type, model);
        }
    }
    void operator()(std::deque<cVQMMyZellDispatch::cLocation>& locations)
    {
        int32 count = 0;
        if (!readCount(kSmallestLocationBytes, count))
            return;
        // A location may take more than the smallest size, so the count check alone does not prove
        // that all of them fit; the loop also stops at the first one that fails.
        for (int32 index = 0; index < count && mbSound; ++index)
        {
            cVQMMyZellDispatch::cLocation location;
            (*this)(location);
            locations.push_back(location);
        }
    }

    bool IsSound() const { return mbSound && !mStream.GetError(); }

private:
    void readRouteCell(int16& cell)
    {
        if (mbWideRoute)
        {
            mStream.GetSint16(cell);
            return;
        }
        // A narrow cell is unsigned: byte 200 becomes cell 200, and no old record yields a
        // negative cell.
        uint8 narrow = 0;
        mStream.GetUint8(narrow);
        cell = int16(narrow);
    }

    bool readCount(uint64 bytesEach, int32& count)
    {
        mStream.GetSint32(count);
        // The sign is tested before the cast, because a count of -1 would turn into a huge
        // unsigned number. The product is formed in 64 bits, where a 31-bit count times these
        // small sizes cannot overflow.
        mbSound = mbSound && !mStream.GetError() && count >= 0 &&
                  uint64(count) * bytesEach <= VQMStreamBytesLeft(mStream);
        return mbSound;
    }

    cIHBIStream& mStream;
    const bool mbWideRoute;
    bool mbSound = true;
};
} // namespace nsMyZellDispatchRecord

// Given one dispatch, each visit gets one field; given two, it gets the matching pair, which is
// how Read swaps them. A const dispatch passes const fields and so picks cWriter's overloads.
template <class tVisit, class... tSelf>
void cVQMMyZellDispatch::ForEachSavedField(tVisit&& visit, tSelf&... self)
{
    // Moving, adding or dropping a line below changes the layout of the record, so older records
    // then need their own path by version, as route cells have.
    visit(self.mbCameraFollow...);
    visit(self.mApproachDistance...);
    visit(self.mProximityMinimum...);
    visit(self.mMinIdleTime...);
    visit(self.mMinTimeAtLocation...);
    visit(self.mMinTimeAtTransitSwitch...);
    visit(self.mTransitAutomataGroup...);
    visit(self.mLegEnd...);
    visit(self.mLegStart...);
    visit(self.mChangeCounter...);
    visit(self.mTrackingMark...);
    visit(self.mIndicatorHandle...);
    visit(self.mState...);
    visit(self.mPreviousState...);
    visit(self.mFlags...);
    visit(self.mClock...);
    visit(self.mTravelType...);
    visit(self.mTransitWaitStart...);
    visit(self.mNeighborRetry...);
    visit(self.mCurrentLocation...);
    visit(self.mDefaultDestination...);
    visit(self.mCurrentDestination...);
    visit(self.mCommuteDestination...);
    visit(self.mTrackedOccupant...);
    visit(self.mTrackingBitmapID...);
    visit(self.mTrackingBitmapFile...);
    visit(self.mAutomaton...);
    visit(self.mpOwner...);
    visit(self.mp24HourClock...);
    visit(self.mRoute...);
    visit(self.mModels...);
    visit(self.mCurrentModelType...);
    visit(self.mDestinations...);
}

bool cVQMMyZellDispatch::Write(cIHBOStream& stream) const
{
    stream.SetSint32(kRecordVersion);
    nsMyZellDispatchRecord::cWriter writer(stream);
    ForEachSavedField(writer, *this);
    return writer.IsSound();
}

bool cVQMMyZellDispatch::Read(cIHBIStream& stream)
{
    int32 version = 0;
    // A version above the one written here is refused, since its layout is unknown to this reader.
    if (!stream.GetSint32(version) || version < 1 || version > kRecordVersion)
        return false;
    cVQMMyZellDispatch read(mpOwner);
    nsMyZellDispatchRecord::cReader reader(stream, version);
    ForEachSavedField(reader, read);
    // The current leg must lie inside the route it indexes.
    if (!reader.IsSound() || read.mLegStart < 0 || read.mLegStart > read.mLegEnd ||
        size_t(read.mLegEnd) > read.mRoute.size())
        return false;
    // The present owner outranks the saved one, which is kept only when this dispatch has none.
    if (mpOwner)
        read.mpOwner = mpOwner;
    // The dispatch's indicator and path finder belong to this session.
    stopIndicator();
    // The indicator has to be stopped before this exchange, because stopIndicator works on the
    // handle held now. Afterwards the local dispatch holds the old values and lets go of them on
    // return.
    ForEachSavedField([](auto& mine, auto& theirs) { std::swap(mine, theirs); }, *this, read);
    // The saved handle named an indicator of another session; -1 stands for none.
    mIndicatorHandle = -1;
    // The flag keeps a second Read from registering for the same message again.
    if (!mbNeedsPostLoadInit)
        if (cIHBMessageServer2* server = WL::spMS2)
            server->AddNotification(this, kMsgPostCityInit);
    mbNeedsPostLoadInit = true;
    return true;
}
