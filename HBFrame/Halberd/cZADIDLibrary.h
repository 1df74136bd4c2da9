#pragma once
#include "HBFrame/Halberd/cIHBCOMLibrary.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// A code library the class registry was given by path. No library loads on
// this platform, so every one stays unloaded and without a director.
class cZADIDLibrary : public cIHBCOMLibrary
{
public:
    explicit cZADIDLibrary(const cIHBString& path);

    // Counts by hand: its owner deletes it; a release only counts down.
    bool QueryInterface(uint32 iid, void** out) override;
    // The registry owns libraries; the count only goes up and down.
    uint32 AddRef() override;
    uint32 Release() override;

    bool GetPath(cIHBString& path) const override;
    cIHBCOMDirector* GetDirector() const override;
    void* GetHandle() const override;
    bool IsLoaded() const override;

    bool Load();
    void Unload();

private:
    bool mbLoaded = false;
    int32 mRefCount = 0;
    cIHBCOMDirector* mpDirector = nullptr;
    cJXString mPath;
    void* mpHandle = nullptr;
};
