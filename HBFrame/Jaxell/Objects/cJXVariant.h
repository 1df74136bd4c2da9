#pragma once
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"

#include <string>

class cJXString;

// The system's typed value. Scalars live inline; arrays, raw blocks and object
// references are owned by the variant and freed or released on every change.
class cJXVariant : public cIHBVariant, public tagJXVariant
{
public:
    cJXVariant() = default;
    cJXVariant(const cJXVariant& other);
    explicit cJXVariant(void* pointer);
    explicit cJXVariant(const cIHBString& text);
    cJXVariant(uint8 value);
    cJXVariant(uint16 value);
    cJXVariant(uint32 value);
    cJXVariant(int32 value);
    // uint64 and unsigned long are one type here: this gives Uint64; UintPtr
    // values are set with SetValUintPtr.
    cJXVariant(uint64 value);
    cJXVariant(int64 value);
    cJXVariant(float value);
    cJXVariant(double value);
    cJXVariant(bool value);
    // length bytes of data as an array of elementType (0x8000: a raw block).
    cJXVariant(const void* data, uint32 length, uint32 elementType);
    explicit cJXVariant(cIHBUnknown* object);
    ~cJXVariant() override;

    cJXVariant& operator=(const cJXVariant& other);
    cJXVariant& operator=(const cIHBVariant& other);
    void Destroy();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint16 GetType() const override { return mType; }
    uint32 GetCount() const override { return mCount; }
    bool Erase() override;
    bool CopyFrom(const cIHBVariant& other) override;
    bool CreateCopy(cIHBVariant** out) const override;
    bool CanGetVal(tagJXVariant::Type) const override { return true; }

#define JX_OVERRIDE_GET_SET(Name, T)                                                                         \
    bool GetVal##Name(T& out) const override;                                                                \
    T GetVal##Name() const override;                                                                         \
    void SetVal##Name(T value) override;
    JX_VARIANT_SCALARS(JX_OVERRIDE_GET_SET)
#undef JX_OVERRIDE_GET_SET

    bool CreateValString(cIHBString** out) const override;
    bool GetValString(cIHBString& out) const override;
    void SetValString(const cIHBString& text) override;
    bool GetValVoid(void* buffer, uint32& length) const override;
    void SetValVoid(const void* data, uint32 length) override;
    bool GetValUnknown(uint32 iid, void** out) override;
    cIHBUnknown* GetValUnknown() override;
    void SetValUnknown(cIHBUnknown* object) override;

#define JX_OVERRIDE_AS(Name, T)                                                                              \
    T& As##Name() override                                                                                   \
    {                                                                                                        \
        return mValue.m##Name;                                                                               \
    }                                                                                                        \
    T As##Name() const override                                                                              \
    {                                                                                                        \
        return mValue.m##Name;                                                                               \
    }
    JX_VARIANT_SCALARS(JX_OVERRIDE_AS)
#undef JX_OVERRIDE_AS

#define JX_OVERRIDE_REF(Name, T)                                                                             \
    T* Ref##Name() const override                                                                            \
    {                                                                                                        \
        return static_cast<T*>(RefStorage());                                                                \
    }                                                                                                        \
    T* Ref##Name(T const* data, uint32 count) override                                                       \
    {                                                                                                        \
        return static_cast<T*>(SetArray(kVoid | k##Name, data, count));                                      \
    }
    JX_VARIANT_SCALARS(JX_OVERRIDE_REF)
#undef JX_OVERRIDE_REF
    void* RefVoid() const override
    {
        return RefStorage();
    }
    void* RefVoid(const void* data, uint32 count) override
    {
        return SetArray(kVoid, data, count);
    }

    cIHBUnknown* RefIHBUnknown() const override;
    bool RefIHBUnknown(uint32 iid, void** out) override
    {
        return GetValUnknown(iid, out);
    }
    void RefIHBUnknown(cIHBUnknown* object) override
    {
        SetValUnknown(object);
    }

    // Conversions; to's type selects the target.
    static bool ConvertTypes(const cJXVariant& from, cJXVariant& to);
    static bool ConvertToFloat64(const cJXVariant& from, cJXVariant& to);
    static bool ConvertToXInt64(const cJXVariant& from, cJXVariant& to);
    static bool ConvertToString(const cJXVariant& from, cJXString& text);
    static bool ConvertFromString(const cJXString& text, cJXVariant& to);

    bool get_val_String(cIHBString& out) const;

    // Bytes per element of an array or block type, 0 for types without arrays.
    static uint32 ElementSize(uint16 type);

private:
    template <typename T> void SetScalar(uint16 type, T value);
    template <typename T> bool GetConverted(uint16 type, T& out) const;
    // The array storage, or null when the value is not an array or block.
    void* RefStorage() const;
    void* SetArray(uint16 type, const void* data, uint32 count);
    std::string TextForm() const;
    void AppendScalarText(std::string& text) const;
};
