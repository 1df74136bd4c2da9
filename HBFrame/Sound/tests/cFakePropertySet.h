#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Sound/cIHBAny.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

#include <cstddef>
#include <map>
#include <memory>

// A property-set resource that keeps each value's image, as the music
// engine's sets do, so that a read of another kind is refused.
class cFakePropertySet : public cHBPersistResource, public cIHBPropertySetT
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBPropertySetT::kIID)
            return cHBPersistResource::QueryInterface(iid, out);
        *out = static_cast<cIHBPropertySetT*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }

    bool SetValue(const uint32& key, const cIHBAny& value) override
    {
        Image image(new std::max_align_t[(value.DataSize() + sizeof(std::max_align_t) - 1) /
                                         sizeof(std::max_align_t)]);
        value.CopyTo(image.get());
        mValues[key] = std::move(image);
        return true;
    }
    bool ClearValue(const uint32& key) override { return mValues.erase(key) != 0; }
    bool Value(const uint32& key, cIHBAny* out) const override
    {
        auto found = mValues.find(key);
        return found != mValues.end() && out->CopyFrom(found->second.get());
    }
    bool HasValue(const uint32& key) const override { return mValues.contains(key); }

private:
    struct ImageDelete
    {
        void operator()(std::max_align_t* image) const
        {
            reinterpret_cast<cIHBAny*>(image)->~cIHBAny();
            delete[] image;
        }
    };
    using Image = std::unique_ptr<std::max_align_t[], ImageDelete>;

    std::map<uint32, Image> mValues;
};
