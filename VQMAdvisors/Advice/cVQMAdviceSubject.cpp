/*
 * Holds the place, object and data words that an advice or event refers to, and saves them.
 * Coordinates are limited to the city when they are set through SetLocation, and they count only
 * while the location flag is on. Clone and Read fill the fields directly. The object is held by
 * reference, so several subjects can share it.
 */
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

bool cVQMAdviceSubject::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    case cIVQMAdviceSubject::kIID:
        *out = static_cast<cIVQMAdviceSubject*>(this);
        break;
    default:
        return cJXUnknown::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cVQMAdviceSubject::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMAdviceSubject::Release()
{
    return cJXUnknown::Release();
}

void cVQMAdviceSubject::SetLocation(float x, float z)
{
    mX = x;
    mZ = z;
    mbHasLocation = true;
    // Runs after the flag is set, because validate_location does nothing without a location.
    validate_location();
}

void cVQMAdviceSubject::validate_location()
{
    if (!mbHasLocation)
        return;
    mX = std::max(mX, 0.0f);
    mZ = std::max(mZ, 0.0f);
    // Without a city only the lower bound holds. In a city of 256 by 256 cells, (300, -5) becomes
    // (256, 0); the upper edge itself is allowed.
    if (const cIVQMCity* city = WL::spCity)
    {
        mX = std::min(mX, float(city->CellCountX()));
        mZ = std::min(mZ, float(city->CellCountZ()));
    }
}

float cVQMAdviceSubject::GetLocationX()
{
    return mbHasLocation ? mX : 0.0f;
}

float cVQMAdviceSubject::GetLocationZ()
{
    return mbHasLocation ? mZ : 0.0f;
}

bool cVQMAdviceSubject::HasLocation()
{
    return mbHasLocation;
}

bool cVQMAdviceSubject::SetObject(cIHBUnknown* object)
{
    // The smart pointer takes the new reference and drops the one to the former object.
    mpObject = object;
    return true;
}

cIHBUnknown* cVQMAdviceSubject::GetObjectA()
{
    return mpObject;
}

uint32 cVQMAdviceSubject::GetData1() const
{
    return mData1;
}

void cVQMAdviceSubject::SetData1(uint32 data)
{
    mData1 = data;
}

uint32 cVQMAdviceSubject::GetData2() const
{
    return mData2;
}

void cVQMAdviceSubject::SetData2(uint32 data)
{
    mData2 = data;
}

// The copy is independent in place and data, but it points to the same object, with a reference of
// its own. Later changes to that object show in both.
bool cVQMAdviceSubject::Clone(cIVQMAdviceSubject** out)
{
    if (!out)
        return false;
    cVQMAdviceSubject* copy = new cVQMAdviceSubject;
    copy->mbHasLocation = mbHasLocation;
    copy->mX = mX;
    copy->mZ = mZ;
    copy->mData1 = mData1;
    copy->mData2 = mData2;
    copy->mpObject = mpObject;
    // This reference is the caller's to release.
    copy->AddRef();
    *out = copy;
    return true;
}

bool cVQMAdviceSubject::Write(cIHBOStream& stream) const
{
    if (stream.GetError())
        return false;
    stream.SetUint16(kRecordVersion);
    stream.SetSint8(mbHasLocation ? 1 : 0);
    // The coordinates are present only when the flag before them is 1, so Read has to branch on
    // the same flag to stay in step.
    if (mbHasLocation)
    {
        stream.SetFloat32(mX);
        stream.SetFloat32(mZ);
    }
    stream.SetUint32(mData1);
    stream.SetUint32(mData2);
    VQMWriteHBSerializable(stream, mpObject);
    return !stream.GetError();
}

bool cVQMAdviceSubject::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Unlike the advice's record, older versions are refused as well: the number must match
    // exactly.
    if (stream.GetError() || !stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // Read whole into a copy: a refused record changes nothing.
    int8 located = 0;
    float x = 0.0f, z = 0.0f;
    uint32 data1 = 0, data2 = 0;
    stream.GetSint8(located);
    if (located != 0)
    {
        stream.GetFloat32(x);
        stream.GetFloat32(z);
    }
    stream.GetUint32(data1);
    stream.GetUint32(data2);
    cJXAutoRefCount<cIHBUnknown> object;
    // The stream is checked before the object is read, so that a record cut short is not taken
    // further, and again afterwards, before the members change.
    if (stream.GetError() || !VQMReadHBSerializable(stream, cIHBUnknown::kIID, object.AsPPVoidParam()) ||
        stream.GetError())
        return false;
    mbHasLocation = located != 0;
    mX = mbHasLocation ? x : 0.0f;
    mZ = mbHasLocation ? z : 0.0f;
    mData1 = data1;
    mData2 = data2;
    mpObject = object;
    return true;
}

uint32 cVQMAdviceSubject::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdviceSubject()
{
    // Names one of the several paths to cIHBUnknown. No reference is added here.
    return static_cast<cIVQMAdviceSubject*>(new cVQMAdviceSubject);
}

uint32 ZADID_cVQMAdviceSubjectCLSID()
{
    return cIVQMAdviceSubject::kCLSID;
}
