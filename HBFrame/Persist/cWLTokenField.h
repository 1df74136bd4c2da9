#pragma once
#include "HBFrame/Persist/cWLTokenFieldBase.h"
#include "HBFrame/Persist/cWLTokenSerialRecordIO.h"

#include <type_traits>
#include <vector>

// The type a field's accessors take for an element type.
template <typename T> struct cWLTokenAccess
{
    using type = T;
};
template <> struct cWLTokenAccess<cJXString>
{
    using type = cIHBString;
};

// The field of one element type. New elements are zero, the zero key or empty.
template <typename T> class cWLTokenField : public cWLTokenFieldBase
{
public:
    using Access = typename cWLTokenAccess<T>::type;

    explicit cWLTokenField(const cHBPersistTokenDef& def) : cWLTokenFieldBase(def), mElements(def.count) {}

    bool ReadData(cWLTokenSerialRecordIO& io) override
    {
        for (T& element : mElements)
            if (!io.Read(element))
                return false;
        return true;
    }
    bool WriteData(cWLTokenSerialRecordIO& io) override
    {
        for (const T& element : mElements)
            if (!io.Write(element))
                return false;
        return true;
    }

    using cWLTokenFieldBase::Get;
    using cWLTokenFieldBase::Set;
    bool Get(Access& value, uint32 index) const override
    {
        if (index >= mElements.size())
            return false;
        // A text is handed out up to its first NUL byte.
        if constexpr (std::is_same_v<T, cJXString>)
            value.FromChar(mElements[index].ToChar());
        else
            value = mElements[index];
        return true;
    }
    bool Set(const Access& value, uint32 index) override
    {
        if (index >= mElements.size())
            return false;
        mElements[index] = value;
        return true;
    }

private:
    std::vector<T> mElements;
};
