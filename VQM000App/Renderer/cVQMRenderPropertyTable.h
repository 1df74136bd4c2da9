#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/Renderer/cVQMRenderProperty.h"

#include <cctype>
#include <string>
#include <vector>

// The properties of one value type, in index order.
template <class T> class cVQMRenderPropertyTable
{
public:
    static constexpr uint32 kNotFound = 0xFFFFFFFF;

    // Registers a property under its registration string ("kName").
    void Add(const char* registration, T value, T further1, T further2)
    {
        cVQMRenderProperty<T> property{
            uint32(mProperties.size()), registration + 1, {}, value, further1, further2};
        for (char& c : property.mName)
        {
            if (std::isupper(static_cast<unsigned char>(c)))
                property.mShortcut += char(std::tolower(static_cast<unsigned char>(c)));
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        mProperties.push_back(std::move(property));
    }

    uint32 Count() const { return uint32(mProperties.size()); }
    T Value(uint32 index) const { return index < Count() ? mProperties[index].mValue : T{}; }
    void SetValue(uint32 index, T value)
    {
        if (index < Count())
            mProperties[index].mValue = value;
    }
    const char* Name(uint32 index) const
    {
        return index < Count() ? mProperties[index].mName.c_str() : nullptr;
    }

    // The first property, in index order, whose name or else shortcut is the
    // text in any case.
    uint32 Find(const char* text) const
    {
        std::string query = text ? text : "";
        for (char& c : query)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const cVQMRenderProperty<T>& property : mProperties)
            if (query == property.mName || query == property.mShortcut)
                return property.mIndex;
        return kNotFound;
    }

private:
    std::vector<cVQMRenderProperty<T>> mProperties;
};
