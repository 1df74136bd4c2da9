#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <array>
#include <atomic>
#include <cstddef>

// The message most of the program sends and posts. Messages are built on any
// thread, so their memory comes and goes under a process-wide lock.
class cJXMessage2Standard : public cIHBMessage2Standard
{
public:
    static constexpr uint32 kCLSID = 0x46DF45E7;

    cJXMessage2Standard() = default;
    cJXMessage2Standard(const cJXMessage2Standard&) = delete;
    cJXMessage2Standard& operator=(const cJXMessage2Standard&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: the count is atomic: a message is shared between threads.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Create(uint32 iid, void** out) const override;
    uint32 GetType() const override;
    void SetType(uint32 type) override;
    bool operator==(const cIHBMessage2& other) const override;
    bool operator<(const cIHBMessage2& other) const override;

    bool GetHasData1() const override { return HasWord(0); }
    uint64 GetData1() const override { return mData[0]; }
    void* GetVoid1() const override { return AsPointer(mData[0]); }
    void SetData1(uint64 value) override { SetWord(0, value); }
    void SetVoid1(void* value) override { SetWord(0, AsWord(value)); }
    bool GetHasData2() const override { return HasWord(1); }
    uint64 GetData2() const override { return mData[1]; }
    void* GetVoid2() const override { return AsPointer(mData[1]); }
    void SetData2(uint64 value) override { SetWord(1, value); }
    void SetVoid2(void* value) override { SetWord(1, AsWord(value)); }
    bool GetHasData3() const override { return HasWord(2); }
    uint64 GetData3() const override { return mData[2]; }
    void* GetVoid3() const override { return AsPointer(mData[2]); }
    void SetData3(uint64 value) override { SetWord(2, value); }
    void SetVoid3(void* value) override { SetWord(2, AsWord(value)); }
    bool GetHasData4() const override { return HasWord(3); }
    uint64 GetData4() const override { return mData[3]; }
    void* GetVoid4() const override { return AsPointer(mData[3]); }
    void SetData4(uint64 value) override { SetWord(3, value); }
    void SetVoid4(void* value) override { SetWord(3, AsWord(value)); }

    bool GetHasString() const override;
    bool GetString(uint32 iid, void** out) const override;
    void SetString(cIHBString* text) override;
    bool GetHasIHBUnknown() const override;
    cIHBUnknown* GetIHBUnknown() const override;
    void SetIHBUnknown(cIHBUnknown* object) override;
    bool GetHasExtra() const override;
    bool GetExtra(uint32 iid, void** out) const override;
    void SetExtra(cIHBSerializable* extra) override;

protected:
    virtual ~cJXMessage2Standard() = default;

private:
    enum : uint8
    {
        kHasType = 1 << 0,
        kHasData1 = 1 << 1,
        kHasExtra = 1 << 5,
        kHasString = 1 << 6,
        kHasObject = 1 << 7,
    };

    static uint64 AsWord(void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }
    static void* AsPointer(uint64 word) { return reinterpret_cast<void*>(static_cast<uintptr_t>(word)); }
    bool HasWord(int index) const { return HasFlag(static_cast<uint8>(kHasData1 << index)); }
    void SetWord(int index, uint64 value);
    bool HasFlag(uint8 flag) const { return (mFlags & flag) != 0; }
    void SetFlag(uint8 flag, bool on);

    // Atomic because a poster may drop its reference on its own thread while
    // the server's tick is already delivering and releasing the message.
    std::atomic<uint32> mRefCount{0};
    uint8 mFlags = 0;
    uint32 mType = 0;
    std::array<uint64, 4> mData{};
    // Declared in this order so that destruction releases the extra, the
    // object and then the string.
    cJXAutoRefCount<cIHBString> mString;
    cJXAutoRefCount<cIHBUnknown> mObject;
    cJXAutoRefCount<cIHBSerializable> mExtra;
};

// The class registry's creator: a new empty message with no references yet.
cIHBUnknown* ZADID_CreatecJXMessage2Standard();
uint32 ZADID_cJXMessage2StandardCLSID();
