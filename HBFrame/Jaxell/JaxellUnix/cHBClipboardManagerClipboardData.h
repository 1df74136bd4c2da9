/*
 * Declares the item that lets a clipboard keep an object under a type number.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/System/cIHBClipboardData.h"

// A data item: a type and a held object.
class cHBClipboardManagerClipboardData : public cIHBClipboardData
{
public:
    cHBClipboardManagerClipboardData(uint32 type, cIHBUnknown* data);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint32 GetDataType() const override;
    cIHBUnknown* GetData() override;
    bool GetData(uint32 iid, void** out) override;

protected:
    // Protected, so outside code cannot delete an item and has to go through Release.
    ~cHBClipboardManagerClipboardData() override = default;

private:
    // Stays zero until the first holder takes a reference.
    uint32 mRefCount = 0;
    uint32 mDataType;
    cJXAutoRefCount<cIHBUnknown> mData;
};
