#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;
struct cHBPersistResourceKey;

// A category's view in the resource catalog: shows one resource of the
// category and offers saving before the catalog shows another.
class cIKZResourceView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5A0AD993;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual void SetKeyToView(const cHBPersistResourceKey& key) = 0;
    virtual void PromptToSave() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
};
