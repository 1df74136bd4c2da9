#pragma once
#include "HBFrame/HBWin/Graphs/DynamicGraphObject.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A picture over a graph's data, its top-left corner in window pixels or
// counted from the plot rectangle's top-left.
class MiscGraphPicture : public DynamicGraphObject
{
public:
    MiscGraphPicture() = default;
    MiscGraphPicture(const MiscGraphPicture&) = delete;
    MiscGraphPicture& operator=(const MiscGraphPicture&) = delete;
    ~MiscGraphPicture() override;

    void DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer) override;
    virtual bool Init() { return true; }
    // Null removes the picture.
    virtual void SetBuffer(cIHBBuffer* picture);

    cIHBBuffer* mpBuffer = nullptr;
    int32 mnX = 0;
    int32 mnY = 0;
    bool mbRelativeToGraphArea = false;
};
