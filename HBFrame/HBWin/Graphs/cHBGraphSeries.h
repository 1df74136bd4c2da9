#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// What a series record holds beyond plain values; the bar graph's records
// hold a picture reference each.
template <class tInfo> struct cHBGraphPlainRecords
{
    static void Hold(tInfo&) {}
    static void Drop(tInfo&) {}
};

// The series of a line, bar or scatter graph: one list of values and one
// settings record per series, by index. Every operation keeps to its
// lists: indexes past a list do nothing. kLast (0xFFFFFFFF) has the
// meaning each operation gives.
template <class tValue, class tInfo, class tRecords = cHBGraphPlainRecords<tInfo>> class cHBGraphSeries
{
public:
    static constexpr uint32 kLast = 0xFFFFFFFFu;
    using tValues = std::vector<tValue>;

    cHBGraphSeries() = default;
    cHBGraphSeries(const cHBGraphSeries&) = delete;
    cHBGraphSeries& operator=(const cHBGraphSeries&) = delete;
    ~cHBGraphSeries() { DropAllRecords(); }

    size_t Count() const { return mData.size(); }
    size_t RecordCount() const { return mInfo.size(); }
    const std::vector<tValues>& Data() const { return mData; }
    const tValues& Values(size_t series) const { return mData[series]; }
    // Null for a series without a record.
    const tInfo* Record(size_t series) const { return series < mInfo.size() ? &mInfo[series] : nullptr; }
    // The values of series 0; none without a series.
    size_t FirstCount() const { return mData.empty() ? 0 : mData[0].size(); }

    // Resizes both lists and gives every record the defaults.
    void SetCount(uint32 count)
    {
        mData.resize(count);
        DropAllRecords();
        mInfo.assign(count, tInfo{});
    }
    void Insert(uint32 index)
    {
        if (index == kLast)
        {
            mData.emplace_back();
            mInfo.emplace_back();
        }
        else if (index < mData.size())
        {
            mData.insert(mData.begin() + index, tValues{});
            mInfo.insert(mInfo.begin() + std::min<size_t>(index, mInfo.size()), tInfo{});
        }
    }
    void Remove(uint32 index)
    {
        if (index == kLast && !mData.empty())
            index = uint32(mData.size() - 1);
        if (index >= mData.size())
            return;
        const bool last = index + 1 == mData.size();
        mData.erase(mData.begin() + index);
        if (last && !mInfo.empty())
            EraseRecord(mInfo.size() - 1);
        else if (index < mInfo.size())
            EraseRecord(index);
    }
    void RemoveAll()
    {
        for (size_t count = mData.size(); count > 0; --count)
            Remove(kLast);
    }

    // change(record) on every record for kLast, else on the one record.
    template <class tChange> void ChangeRecords(uint32 index, tChange change)
    {
        if (index == kLast)
            for (tInfo& info : mInfo)
                change(info);
        else if (index < mInfo.size())
            change(mInfo[index]);
    }
    void SetRecord(const tInfo& info, uint32 index)
    {
        if (index < mInfo.size())
            Assign(mInfo[index], info);
    }
    void InsertRecord(const tInfo& info, uint32 index)
    {
        if (index != kLast && index >= mInfo.size())
            return;
        tInfo copy = info;
        tRecords::Hold(copy);
        mInfo.insert(index == kLast ? mInfo.end() : mInfo.begin() + index, std::move(copy));
    }
    void RemoveRecord(uint32 index)
    {
        if (index == kLast && !mInfo.empty())
            index = uint32(mInfo.size() - 1);
        if (index < mInfo.size())
            EraseRecord(index);
    }

    // The series a value operation works on: kLast is series 0 when there
    // is exactly one; null for none.
    tValues* ValuesFor(uint32 series, bool lastMeansOnly = true)
    {
        if (series == kLast && lastMeansOnly && mData.size() == 1)
            return &mData[0];
        return series < mData.size() ? &mData[series] : nullptr;
    }
    void InsertValue(const tValue& value, uint32 series, uint32 position)
    {
        tValues* values = ValuesFor(series);
        if (!values)
            return;
        if (position == kLast)
            values->push_back(value);
        else if (position <= values->size())
            values->insert(values->begin() + position, value);
    }
    void RemoveValue(uint32 position, uint32 series)
    {
        tValues* values = ValuesFor(series);
        if (values && position < values->size())
            values->erase(values->begin() + position);
    }
    // No kLast form for the series.
    void SetValue(const tValue& value, uint32 position, uint32 series)
    {
        tValues* values = ValuesFor(series, false);
        if (!values)
            return;
        if (position == kLast)
            values->push_back(value);
        else if (position < values->size())
            (*values)[position] = value;
    }
    void SetValues(const tValues& list, uint32 series)
    {
        tValues* values = ValuesFor(series);
        if (values && values != &list)
            *values = list;
    }
    void AppendValues(const tValues& list, uint32 series)
    {
        tValues* values = ValuesFor(series);
        if (!values)
            return;
        const tValues copy = list;
        values->insert(values->end(), copy.begin(), copy.end());
    }

    // Lets go of what the records hold, keeping the records.
    void DropRecordHoldings()
    {
        for (tInfo& info : mInfo)
            tRecords::Drop(info);
    }

private:
    void Assign(tInfo& slot, const tInfo& info)
    {
        tInfo copy = info;
        tRecords::Hold(copy);
        tRecords::Drop(slot);
        slot = std::move(copy);
    }
    void EraseRecord(size_t index)
    {
        tRecords::Drop(mInfo[index]);
        mInfo.erase(mInfo.begin() + ptrdiff_t(index));
    }
    void DropAllRecords()
    {
        DropRecordHoldings();
        mInfo.clear();
    }

    std::vector<tValues> mData;
    std::vector<tInfo> mInfo;
};
