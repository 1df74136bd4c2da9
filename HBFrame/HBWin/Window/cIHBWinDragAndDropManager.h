#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

// Carries a typed payload from a window to the drop target under the mouse.
// Target and source receive the drag messages below; the first parameter is
// the manager's drag record, the second and third its x and y.
class cIHBWinDragAndDropManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4C0874D7;
    static constexpr uint32 kCLSID = 0xAC0874D8;
    static constexpr uint32 kServiceID = 0x0C0874C6;

    enum tDragMessage : uint32
    {
        kDragBegin = 0xAC0FE76D,
        kDragEnter = 0xAC085F43,
        kDragOver = 0xAC085F47,
        kDragLeave = 0x6C085F45,
        kDragDrop = 0x8C085F48,
        kDragCancel = 0x8C0A1FCC,
    };

    // The mouse button whose release ends a drag.
    enum tDragButton : uint32
    {
        kButtonLeft = 0xAC0C7F4A,
        kButtonRight = 0x0C0C7F51,
    };

    // The type of drags a drop-source window starts; its payload is the window.
    static constexpr uint32 kDropSourceDragType = 0xCC0CAE33;

    // What is being dragged. Type 0 means no drag. The record holds its own
    // references to the windows, images and payload.
    struct DragData
    {
        uint32 type = 0;
        cJXVariant data;
        cJXAutoRefCount<cIHBWin> source;
        // Where the button went down, in the source window's coordinates.
        int32 grabX = 0;
        int32 grabY = 0;
        cJXAutoRefCount<cIHBWin> target;
        // The last mouse position seen during the drag.
        int32 x = 0;
        int32 y = 0;
        cJXAutoRefCount<cIHBBuffer> image;
        cJXAutoRefCount<cIHBBuffer> secondImage;
        // 1 shows the second image, anything else the image.
        uint32 imageChoice = 0;
        // The button is down but the mouse has not moved far enough yet.
        bool pending = false;
        uint32 button = kButtonLeft;
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool StartDrag(DragData* data, bool pending) = 0;
    virtual bool CancelDrag() = 0;
    virtual bool Drop() = 0;
    virtual bool IsDragging() = 0;
    // The manager's own record, lent; null before Init.
    virtual DragData* GetDragData() = 0;
    // Copies every field but the pending flag into the manager's record.
    virtual void SetDragData(DragData* data) = 0;
    virtual void CreateDragData(DragData* data, uint32 type, cJXVariant& payload, cIHBWin* source, int button,
                                int grabX, int grabY, cIHBBuffer* image, cIHBBuffer* secondImage) = 0;
    // Makes the window a drop source (add) or an ordinary window again.
    virtual bool AddDropSourceProxy(cIHBWin* window, bool add) = 0;
    // The window with the ID below the parent, or below the main window when
    // the parent is null.
    virtual bool AddDropSourceProxy(uint32 id, cIHBWin* parent, bool add) = 0;

protected:
    ~cIHBWinDragAndDropManager() override = default;
};
