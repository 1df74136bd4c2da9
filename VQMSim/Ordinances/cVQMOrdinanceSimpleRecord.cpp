// The ordinance's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"

// Saves and restores an ordinance as one versioned record: the version, the state fields in a
// fixed order, then the property holder's own data. Fields carry no tags, so Write and ReadState
// must agree on order and width, and a layout change needs a new version with a branch in
// ReadState. Read fills a separate SavedState and assigns it only once the whole record has come
// through; texts from the saved keys and then the exemplar's values may replace what was read.
bool cVQMOrdinanceSimple::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream << mState.mbInitialized;
    stream.SetUint32(mState.mnID);
    stream.SetHBStr(mState.mName);
    stream.SetHBStr(mState.mDescription);
    stream.SetUint32(mState.mnYearFirstAvailable);
    stream.SetFloat32(mState.mChanceAvailability.GetFraction());
    stream.SetSint64(mState.mnEnactmentIncome);
    stream.SetSint64(mState.mnRetracmentIncome);
    stream.SetSint64(mState.mnMonthlyConstantIncome);
    stream.SetFloat32(mState.mfMonthlyIncomeFactor);
    stream.SetUint32(mState.mnAdvisorID);
    stream << mState.mbAvailable << mState.mbOn << mState.mbEnabled;
    stream.SetSint64(mState.mnMonthlyAdjustedIncome);
    stream << mState.mbIsIncomeOrdinance;
    if (stream.GetError())
        return false;
    return cKZExemplarPropertyHolder::Write(stream) && !stream.GetError();
}

bool cVQMOrdinanceSimple::ReadState(cIHBIStream& stream, uint16 version, SavedState& state)
{
    float chance = 0.0f;
    stream >> state.mbInitialized;
    stream.GetUint32(state.mnID);
    stream.GetHBStr(state.mName);
    stream.GetHBStr(state.mDescription);
    stream.GetUint32(state.mnYearFirstAvailable);
    stream.GetFloat32(chance);
    // Versions below 4 hold a percent, so a stored 25 becomes 0.25, while version 4 holds 0.25
    // itself.
    state.mChanceAvailability.SetFraction(version < kFirstFractionVersion ? chance * 0.01f : chance);
    stream.GetSint64(state.mnEnactmentIncome);
    stream.GetSint64(state.mnRetracmentIncome);
    stream.GetSint64(state.mnMonthlyConstantIncome);
    stream.GetFloat32(state.mfMonthlyIncomeFactor);
    stream.GetUint32(state.mnAdvisorID);
    stream >> state.mbAvailable >> state.mbOn >> state.mbEnabled;
    stream.GetSint64(state.mnMonthlyAdjustedIncome);
    // The fallback compares mnID, so it relies on the ID having been read above.
    if (version >= kFirstIncomeFlagVersion)
        stream >> state.mbIsIncomeOrdinance;
    else
        state.mbIsIncomeOrdinance = state.mnID == kLegacyIncomeOrdinanceID;
    return !stream.GetError();
}

bool cVQMOrdinanceSimple::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    SavedState state;
    if (!ReadState(stream, version, state) || !cKZExemplarPropertyHolder::Read(stream) || stream.GetError())
        return false;
    mState = state;
    TakeSavedTexts();
    // Without a default exemplar mKey stays as it was. The result of FromData is ignored because a
    // failed load leaves the record's values standing.
    if (cIKZResExemplar* exemplar = GetDefaultExemplar())
        exemplar->GetKey(mKey);
    // The exemplar's current values win wherever it has them.
    FromData(mKey);
    return true;
}

void cVQMOrdinanceSimple::TakeSavedTexts()
{
    // A key of type 0, or one whose text comes back empty, leaves the string from the record in
    // place.
    cHBPersistResourceKey key;
    if (cKZPropertyHelp::GetPropertyValue(this, kPropNameKey, key) && key.type != 0)
        if (cWLString text(key, false); text.Strlen() != 0)
            mState.mName = text;
    if (cKZPropertyHelp::GetPropertyValue(this, kPropDescriptionKey, key) && key.type != 0)
        if (cWLString text(key, false); text.Strlen() != 0)
            mState.mDescription = text;
}
