// Arbitrary bytes as a run of tree view operations (inserts under any
// parent at any position, transfers, removals, expansions, selections, row
// heights, box sizes, flags, keys, clicks, wheel turns and drags with drop
// feedback, paints) or as folder names laid out with outline images 0 to 8
// pixels high in windows from 0 pixels wide, then painted and clicked.
// Node texts and folder names come from layouts and region data. After every
// tree step the ID map, the links and the rows agree, no ID comes back, and
// a removed node answers as unknown; every laid-out folder sits in one row
// that holds it.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Files/cHBWinFolderRow.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzControlBed.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fuzz_treeview
{
namespace
{
// Caps the run, as every step checks all removed IDs again and so grows dearer as they pile up.
constexpr uint32 kFuzzTreeSteps = 400;
constexpr uint32 kFuzzMaxText = 40;

cJXString Text(cFuzzByteReader& bytes)
{
    // Asks for 0 to 39 bytes; the text comes out shorter when the input ends first.
    const uint32 length = bytes.Next<uint8_t>() % kFuzzMaxText;
    std::string text;
    for (uint32 i = 0; i < length && bytes.Left(); ++i)
        text.push_back(char(bytes.Next<uint8_t>()));
    cJXString out;
    out.FromChar(text.data(), uint32(text.size()));
    return out;
}

// One of the IDs handed out so far, or now and then any number.
int NodeID(cFuzzByteReader& bytes, const std::vector<int>& given)
{
    // Picks from 0xF0 up give a signed byte, so negative and never issued IDs are tried too. Other
    // picks index the list, which keeps removed IDs, so dead nodes are addressed again.
    const uint8_t pick = bytes.Next<uint8_t>();
    if (pick >= 0xF0 || given.empty())
        return int(int8_t(bytes.Next<uint8_t>()));
    return given[pick % given.size()];
}

int Position(cFuzzByteReader& bytes, const std::vector<int>& given)
{
    const uint8_t kind = bytes.Next<uint8_t>() % 4;
    // Kinds 0, 1 and 2 give the positions -2, -3 and -4; kind 3 names a node, which need not be a
    // child of the chosen parent.
    return kind == 3 ? NodeID(bytes, given) : -2 - int(kind);
}

void Send(cIHBWin* window, cHBMessage message)
{
    window->DoMessage(message);
}

void TreeStep(cHBWinTreeView* view, cFuzzByteReader& bytes, std::vector<int>& given, std::set<int>& removed)
{
    cIHBWin* window = view->AsIHBWin();
    // Read before the operation is chosen, so every step uses up these two bytes; the cases take
    // them as coordinates, sizes or single-bit switches.
    const int32 x = bytes.Next<uint8_t>(), y = bytes.Next<uint8_t>();
    switch (bytes.Next<uint8_t>() % 16)
    {
    case 0:
    case 1:
    {
        const int parent = NodeID(bytes, given);
        const int position = Position(bytes, given);
        const int id = view->InsertNode(parent, position, Text(bytes), nullptr);
        if (id >= 0)
        {
            // A new ID must differ from those removed and from all handed out before. A negative
            // result counts as no node and is not recorded.
            FuzzRequire(removed.count(id) == 0);
            for (int earlier : given)
                FuzzRequire(earlier != id);
            given.push_back(id);
        }
        break;
    }
    case 2:
        view->TransferNode(NodeID(bytes, given), NodeID(bytes, given), Position(bytes, given));
        break;
    case 3:
    {
        const int id = NodeID(bytes, given);
        // Gathers the whole subtree before the removal, while the view can still list it. The list
        // grows as it is walked, hence the index: node 3 with children 4 and 5, and 6 under 5,
        // gives 3, 4, 5, 6.
        std::vector<int> below{id};
        for (size_t next = 0; next < below.size(); ++next)
        {
            std::vector<int> children(view->GetNodeChildrenCount(below[next]));
            view->GetNodeChildren(below[next], children.data());
            below.insert(below.end(), children.begin(), children.end());
        }
        // Nothing is marked as removed when the view refuses. Node 0 is never marked, so the
        // checks on removed nodes do not apply to it.
        if (view->RemoveNode(id))
            for (int gone : below)
                if (gone != 0)
                    removed.insert(gone);
        break;
    }
    case 4:
        view->SetNodeExpanded(NodeID(bytes, given), x & 1);
        break;
    case 5:
        view->AddSelection(NodeID(bytes, given), y & 1);
        break;
    case 6:
        x & 1 ? view->RemoveSelection(NodeID(bytes, given)) : view->ClearSelection();
        break;
    case 7:
        // The remainders allow zero for the row height, the box size and the gutters.
        view->SetRowHeight(uint32(x) % 40);
        view->SetMinMaxBoxSize(uint32(y) % 16);
        view->SetGutters(uint32(x) % 8, uint32(y) % 8);
        break;
    case 8:
        // The mask lets through bits 1 to 5 only, so bit 0 is never changed from here.
        view->SetTVFlag(uint32(x) & 0x3E, y & 1);
        break;
    case 9:
        // An odd x limits the key to 33 to 40, the paging, Home, End and arrow keys; an even x
        // sends y as it is. With x 1 and y 10 the key is 35.
        Send(window, {cHBMessage::KeyDown, uint64(x % 2 ? 33 + y % 8 : y), 0, 0});
        break;
    case 10:
        Send(window, cHBMessage::Mouse(y & 1 ? cHBMessage::MouseDownR : cHBMessage::MouseDownL, x, y, 0));
        break;
    case 11:
        Send(window, cHBMessage::Mouse(cHBMessage::MouseMove, x, y, cHBMessage::kLeftButton));
        break;
    case 12:
        window->HBPaint();
        break;
    case 13:
        window->SetArea(0, 0, x * 2, y * 2);
        break;
    case 14:
        // An even y sends 0xFFFF, the 16-bit pattern of -1, and an odd y sends 1.
        Send(window, {cHBMessage::MouseWheel, uint64(x), uint64(y), uint64(y & 1 ? 1 : 0xFFFF)});
        break;
    default:
        view->SetNodeVisible(NodeID(bytes, given));
        break;
    }
    // Checked after refused operations too, since a refusal must also leave the tree whole.
    FuzzRequire(view->IsConsistent());
    for (int gone : removed)
        FuzzRequire(view->GetNodeParent(gone) == -1 && !view->GetNodeSelected(gone));
}

// Agrees to every drag; while the drag runs, reports a few places.
class cFuzzTreeOwner : public cHBWin
{
public:
    bool DoMessage(cHBMessage& message) override
    {
        // Only this notice is known to carry the address of a bool in mData2, so the type must be
        // tested before the cast. Everything else goes to the base class.
        if (message.mType != cIHBWinTreeView::kTVNoticeDragQuery)
            return cHBWin::DoMessage(message);
        *reinterpret_cast<bool*>(message.mData2) = true;
        return true;
    }
};

void RunTree(cFuzzByteReader& bytes)
{
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    cJXAutoRefCount<cFuzzTreeOwner> owner(new cFuzzTreeOwner);
    owner->SetArea(0, 0, 600, 460);
    bed.mpMain->ChildAdd(owner);
    auto* view = new cHBWinTreeView;
    view->SetArea(0, 0, 200, 160);
    owner->ChildAdd(view->AsIHBWin());
    // Starts with node 0, so the first insert already has a parent to name.
    std::vector<int> given{0};
    std::set<int> removed;
    // The callback draws on the same input as the steps, so a drag shifts what later steps read.
    // It reports up to three places.
    bed.mWindows->duringModal = [&]
    {
        for (int place = bytes.Next<uint8_t>() % 4; place > 0; --place)
        {
            view->NotifyDrag({NodeID(bytes, given)}, bytes.Next<uint8_t>(), bytes.Next<uint8_t>());
        }
    };
    for (uint32 step = 0; step < kFuzzTreeSteps && bytes.Left(); ++step)
        TreeStep(view, bytes, given, removed);
    // The callback holds references to this call's locals, so it must be cleared before they go;
    // the bed is shared with other runs.
    bed.mWindows->duringModal = nullptr;
    owner->ChildDelete(view->AsIHBWin());
    bed.mpMain->ChildDelete(owner);
}

void RunFolders(cFuzzByteReader& bytes)
{
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    // Heights run from 0 to 8; at 0 no image is made and the folders are given an empty reference.
    const uint32 imageHeight = bytes.Next<uint8_t>() % 9;
    const int32 width = bytes.Next<uint8_t>() * 3;
    cJXAutoRefCount<cIHBBuffer> image;
    if (imageHeight)
    {
        image = new cHBBuffer;
        image->Init(48, imageHeight, {cHBBufferColorType::kColorType8888, 32});
    }
    static cJXAutoRefCount<cIHBFont> sNarrow(new cFixedAdvanceFont(3, 10));
    auto* folders = new cHBWinFolders;
    folders->SetFont(sNarrow);
    folders->SetOutlineBmp(image);
    folders->SetArea(0, 0, width, 10);
    bed.mpMain->ChildAdd(folders->AsIHBWin());
    uint32 count = 0;
    // IDs are handed out as 0, 1, 2 and so on, which the check of the layout relies on.
    while (bytes.Left() && count < 64)
        folders->AddFolder(Text(bytes), count++);
    // When no layout results, the tab checks are skipped, but painting and clicking still go
    // ahead.
    if (folders->RecalcTabs())
    {
        std::vector<uint32> seen;
        for (cHBWinFolderRow* row : folders->Rows())
            for (const tFolderTab& tab : row->Tabs())
            {
                FuzzRequire(tab.mRect.left >= 0 && tab.mRect.right <= width);
                seen.push_back(tab.mnID);
            }
        // Sorted, the IDs must read 0 to count - 1. With three folders, 0, 1, 1, 2 fails at index
        // 2, while 0, 1, 2, 2 passes the loop and is caught by the size.
        std::sort(seen.begin(), seen.end());
        for (uint32 id = 0; id < count; ++id)
            FuzzRequire(id < seen.size() && seen[id] == id);
        FuzzRequire(seen.size() == count);
    }
    folders->HBPaint();
    // Starts above the control and ends below it, so misses are clicked too. The height is asked
    // for on each pass, as a click may change it.
    for (int32 y = -4; y < folders->GetH() + 4; y += 3)
        folders->HBOnMouseDownL(width / 2, y, 0);
    // Walks a copy of the list, so a press that reorders the rows does not upset the loop.
    for (cHBWinFolderRow* row : std::vector<cHBWinFolderRow*>(folders->Rows()))
    {
        cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, width / 3, 1, cHBMessage::kLeftButton);
        static_cast<cIHBWin*>(row)->DoMessage(press);
    }
    folders->HBPaint();
    bed.mpMain->ChildDelete(folders->AsIHBWin());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    // The lowest bit of the first byte picks the half to run: odd lays out folders, even works the
    // tree.
    if (bytes.Next<uint8_t>() & 1)
        RunFolders(bytes);
    else
        RunTree(bytes);
    return 0;
}
} // namespace fuzz_treeview

QM_FUZZ_ENTRY(treeview)
