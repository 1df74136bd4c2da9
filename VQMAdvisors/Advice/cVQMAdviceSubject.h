#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"

// What an advice or an event is about. A small value object shared by
// reference: events, advices and script values each hold one.
class cVQMAdviceSubject : public cJXUnknown, public cIHBSerializable, public cIVQMAdviceSubject
{
public:
    static constexpr uint16 kRecordVersion = 4;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void SetLocation(float x, float z) override;
    float GetLocationX() override;
    float GetLocationZ() override;
    bool HasLocation() override;
    bool SetObject(cIHBUnknown* object) override;
    cIHBUnknown* GetObjectA() override;
    uint32 GetData1() const override;
    void SetData1(uint32 data) override;
    uint32 GetData2() const override;
    void SetData2(uint32 data) override;
    bool Clone(cIVQMAdviceSubject** out) override;

    bool Write(cIHBOStream& stream) const override;
    // Only version 4; a refused record leaves the subject as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

private:
    // Within the current city's cells.
    void validate_location();

    bool mbHasLocation = false;
    float mX = 0.0f;
    float mZ = 0.0f;
    uint32 mData1 = 0;
    uint32 mData2 = 0;
    cJXAutoRefCount<cIHBUnknown> mpObject;
};

cIHBUnknown* ZADID_CreatecVQMAdviceSubject();
uint32 ZADID_cVQMAdviceSubjectCLSID();
