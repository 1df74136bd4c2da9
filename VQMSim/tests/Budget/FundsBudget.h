#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"

#include <vector>

// A balance that refuses withdrawals beyond it, noting every withdrawal and
// deposit asked for; it may be told to refuse every withdrawal.
class cFundsBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    bool WithdrawFunds(int64 amount) override
    {
        mWithdrawals.push_back(amount);
        if (mbRefusing || amount > mFunds)
            return false;
        mFunds -= amount;
        return true;
    }
    bool DepositFunds(int64 amount) override
    {
        mDeposits.push_back(amount);
        mFunds += amount;
        return true;
    }

    int64 mFunds = 10000;
    bool mbRefusing = false;
    std::vector<int64> mWithdrawals;
    std::vector<int64> mDeposits;
};
