// Arbitrary bytes as a graph exemplar's properties (arrays of any length
// and element type, NaN and infinite floats, series and operations out of
// range, fixed bounds of 1, 0 and below) and as the points of the city's
// history, through the graphs window: the graph is built, refreshed over a
// span the bytes choose, and painted into memory buffers of 32 and 16 bits.
// Nothing may hang or write outside a buffer.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMUI/Budget/cVQMGraphsViewWinProc.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzControlBed.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

namespace fuzz_graphexemplars
{
namespace
{
// AddProperty picks from this table by remainder for selector bytes below 0xF0: with 15 entries,
// byte 17 gives the entry at index 2. Adding or moving entries changes what stored inputs mean.
constexpr uint32 kGraphProperties[] = {0xAA4C0D1B, 0x8A416A99, 0x6A4AEE40, 0x6A4AEE5F, 0x6A4AEE68,
                                       0x6A4AEEDC, 0x6A4AEEDF, 0x6A4AEEE2, 0x6A4AEEE3, 0x6A4AEEE4,
                                       0x6A4AEEE5, 0x6A4AEDED, 0xEA4AEDC6, 0x6A4AEDEF, 0x20};
// These limits are used as divisors, so they are exclusive: a count byte yields at most 23
// properties and at most 63 elements per array.
constexpr size_t kMaxProperties = 24;
constexpr size_t kMaxElements = 64;
// A byte modulo 256 is unchanged, so an input stores up to 255 points; raising this does nothing
// while the count is read as one byte.
constexpr size_t kMaxPoints = 256;

// History points by key and day, taken from the bytes.
class cFuzzWarehouse : public cUncounted<cIVQMHistoryWarehouse>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool GetCount(uint32, const cIHBDate&, const cIHBDate&, float&) override { return false; }
    bool GetTrend(uint32, const cIHBDate&, const cIHBDate&, float&, float&) override { return false; }
    bool GetMinMaxAverage(uint32, const cIHBDate&, const cIHBDate&, float&, float&, float&) override
    {
        return false;
    }
    // Folds the key to its low byte and the day to a cycle of 64, so a few stored points answer
    // for a span of any length. Key 0x105 on day 130 looks up {5, 2}. A miss returns false and
    // leaves the value untouched.
    bool GetPoint(uint32 id, const cIHBDate& date, float& value) override
    {
        const auto found = mPoints.find({id & 0xFF, date.DayNumber() % 64});
        if (found == mPoints.end())
            return false;
        value = found->second;
        return true;
    }
    bool Coalesce(uint32, const cIHBDate&, const cIHBDate&, int) override { return false; }
    bool Dispose(uint32, const cIHBDate&, const cIHBDate&) override { return false; }
    bool Dispose(uint32) override { return false; }
    bool RecordHistoryData(uint32, int32) override { return false; }
    bool SetHistoryDataQueueLength(uint32, uint32) override { return false; }

    std::map<std::pair<uint32, uint32>, float> mPoints;
};

class cFuzzCity : public cFakeCity
{
public:
    cIVQMHistoryWarehouse* GetHistoryWarehouse() const override { return mpHistory; }
    // Not owned: TestOneInput points it at a local warehouse that is declared before the city and
    // so outlives it.
    cIVQMHistoryWarehouse* mpHistory = nullptr;
};

class cFuzzClock : public cFakeSimulator
{
public:
    void GetSimStartDate(cIHBDate& date) override { date.Set(mStart); }
    // Drawn separately from mDateNumber, so the start may fall after the current date.
    uint32 mStart = 0;
};

// A float: mostly small, sometimes the special values.
float GraphFloat(cFuzzByteReader& in)
{
    static const float kSpecial[] = {0.0f,
                                     1.0f,
                                     -1.0f,
                                     1e-8f,
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     3.4e38f,
                                     -3.4e38f};
    const uint8_t kind = in.Next<uint8_t>();
    // A quarter of the byte values land here; 10 modulo the nine entries gives index 1, which is
    // 1.0f.
    if (kind < 0x40)
        return kSpecial[kind % std::size(kSpecial)];
    // Half of the byte values give a whole number from -32768 to 32767, the cast to int16_t
    // supplying the negatives. The last quarter takes a float straight from the reader.
    return kind < 0xC0 ? float(int16_t(in.Next<uint16_t>())) : in.Next<float>();
}

// The count may be zero, so empty arrays occur too. Callers name tValue explicitly because it
// cannot be deduced from a lambda; with it given, a lambda without captures converts to the
// function pointer.
template <class tValue> std::vector<tValue> Elements(cFuzzByteReader& in, tValue (*next)(cFuzzByteReader&))
{
    std::vector<tValue> values(in.Next<uint8_t>() % kMaxElements);
    for (tValue& value : values)
        value = next(in);
    return values;
}

uint32 SmallWord(cFuzzByteReader& in)
{
    const uint8_t kind = in.Next<uint8_t>();
    // Bytes below 0xF0 fold to 0 through 23, the same range TestOneInput uses for history keys; 50
    // gives 2. The other sixteen byte values read a full word, for numbers far out of range.
    return kind < 0xF0 ? kind % 24 : in.Next<uint32>();
}

// The id and the value's type are drawn independently, so a property can arrive with a type its
// reader does not expect, and one id can be set more than once.
void AddProperty(cIKZPropertyHolder* holder, cFuzzByteReader& in)
{
    const uint8_t which = in.Next<uint8_t>();
    const uint32 id =
        which < 0xF0 ? kGraphProperties[which % std::size(kGraphProperties)] : in.Next<uint32>();
    switch (in.Next<uint8_t>() % 7)
    {
    case 0:
        cKZPropertyHelp::SetPropertyValue(holder, id, SmallWord(in));
        break;
    case 1:
        cKZPropertyHelp::SetPropertyValue(holder, id, GraphFloat(in));
        break;
    case 2:
        cKZPropertyHelp::SetPropertyValue(holder, id, Elements<uint32>(in, SmallWord));
        break;
    case 3:
        cKZPropertyHelp::SetPropertyValue(holder, id, Elements<float>(in, GraphFloat));
        break;
    case 4:
        cKZPropertyHelp::SetPropertyValue(
            holder, id, Elements<uint8>(in, [](cFuzzByteReader& bytes) { return bytes.Next<uint8>(); }));
        break;
    case 5:
        cKZPropertyHelp::SetPropertyValue(
            holder, id, Elements<uint16>(in, [](cFuzzByteReader& bytes) { return bytes.Next<uint16>(); }));
        break;
    // Taken only for a remainder of 6: a string for which at most 31 bytes are requested.
    default:
    {
        const auto [text, length] = in.Take(in.Next<uint8_t>() % 32);
        cJXString value;
        value.FromChar(text, length);
        cKZPropertyHelp::SetPropertyValue(holder, id, value);
        break;
    }
    }
}

// The returned pointer carries no reference for the caller. The one held here ends on return,
// after which the window relies on its place under its parent.
cIHBWin* AddWindow(cIHBWin* under, cIHBWin* child, uint32 id, const cJXRect& area)
{
    cJXAutoRefCount<cIHBWin> held(child);
    child->SetID(id);
    child->SetArea(area);
    under->ChildAdd(child);
    return child;
}

void Paint(cIHBGraph* graph, cHBBufferColorType type)
{
    // The view may have no graph to give, and then there is nothing to paint.
    if (!graph)
        return;
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
    if (buffer->Init(300, 200, type))
        graph->CompleteRedraw(buffer);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    cFuzzByteReader in(data, size);
    cRecordingResourceManager resources;
    // This object lives on the stack, so the extra reference keeps paired AddRef and Release calls
    // from bringing its count to zero.
    resources.AddRef();
    cFuzzWarehouse history;
    cFuzzCity city;
    city.mpHistory = &history;
    cFuzzClock clock;
    // From here on the order of reads is the input format: dates, graph index, time scale row,
    // properties, then points. Reordering them changes the meaning of stored inputs.
    clock.mDateNumber = in.Next<uint16_t>();
    clock.mStart = in.Next<uint16_t>();
    const uint32 graphIndex = in.Next<uint8_t>() % 3;
    const uint32 row = in.Next<uint8_t>() % 6;
    cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
    const size_t properties = in.Next<uint8_t>() % kMaxProperties;
    for (size_t i = 0; i < properties; ++i)
        AddProperty(exemplar->AsIKZPropertyHolder(), in);
    const size_t points = in.Next<uint8_t>() % kMaxPoints;
    // The right side of an assignment is evaluated first, so the value's bytes are read before
    // those of the key and day. Days stay below 64 to match the folding in GetPoint, and a
    // repeated pair overwrites the earlier value.
    for (size_t i = 0; i < points; ++i)
        history.mPoints[{in.Next<uint8_t>() % 24, in.Next<uint8_t>() % 64}] = GraphFloat(in);
    // Filed under the same index that is later passed to ShowGraphType and ShowGraph; the other
    // two indices get no exemplar. The properties are already in place by now.
    resources.mObjects[{cIKZResExemplar::kType, cVQMGraphsViewWinProc::kGraphGroup, graphIndex}] =
        static_cast<cIKZResExemplar*>(exemplar);
    // The globals must be set before the view is built and used, as it is handed no manager, city
    // or simulator of its own.
    WL::spRM = &resources;
    WL::spCity = &city;
    WL::spSimulator = &clock;

    cJXAutoRefCount<cIHBWin> parent(new cHBWinGen);
    parent->SetArea(0, 0, 600, 400);
    bed.mpMain->ChildAdd(parent);
    // The frame and the panel are siblings of the window given to the view; the placeholder,
    // slider and caption sit inside the frame. The placeholder's 300 by 200 matches the buffer in
    // Paint.
    cIHBWin* graphs = AddWindow(parent, new cHBWinGen, 0x0A4A8176, {0, 0, 100, 20});
    cIHBWin* frame = AddWindow(parent, new cHBWinGen, cVQMGraphsViewWinProc::kFrame, {0, 20, 500, 320});
    AddWindow(parent, new cHBWinGen, cVQMGraphsViewWinProc::kPanel, {0, 0, 50, 20});
    AddWindow(frame, new cHBWinGen, cVQMGraphsViewWinProc::kPlaceholder, {0, 0, 300, 200});
    AddWindow(frame, new cHBWinSlider, cVQMGraphsViewWinProc::kTimeSlider, {0, 210, 100, 230});
    AddWindow(frame, new cHBWinText, cVQMGraphsViewWinProc::kTimeCaption, {110, 210, 200, 230});
    {
        // The inner scope drops this reference to the view while its windows still exist.
        cJXAutoRefCount<cVQMGraphsViewWinProc> view(new cVQMGraphsViewWinProc(graphs));
        view->Init();
        view->ShowGraphType(graphIndex);
        view->SetTimeScale(row);
        view->RefreshGraph();
        // The same graph is painted in both formats without a refresh between them, so the two
        // passes differ only in the buffer.
        Paint(view->GetGraph(), {cHBBufferColorType::kColorType8888, 32});
        Paint(view->GetGraph(), {cHBBufferColorType::kColorType565, 16});
        view->ShowGraph(graphIndex);
        view->Shutdown();
    }
    // The bed outlasts this call, so the window tree is detached from it before shutdown;
    // otherwise windows would pile up from input to input.
    bed.mpMain->ChildRemove(parent);
    parent->Shutdown();
    // These point at locals, so they are cleared before returning, but only after the windows have
    // shut down with them still set.
    WL::spRM = nullptr;
    WL::spCity = nullptr;
    WL::spSimulator = nullptr;
    return 0;
}
} // namespace fuzz_graphexemplars

QM_FUZZ_ENTRY(graphexemplars)
