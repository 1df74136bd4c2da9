#pragma once
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

// Where the city view shows a cell of the ground, for a view that stays
// where it is: as a player's eye finds a cell by the grid, the test finds
// it by asking the view what ground lies under a point of the screen
// (the debug listener's "GetCellAtPoint", an answer and nothing done). A
// fit over a few points around the middle gives the view's slant; each
// cell then takes a step or two of correction, since hills shift the ground
// on the screen.
class cGroundCellsOnScreen
{
public:
    // The listener's answer to a line.
    using tAsk = std::function<std::string(const std::string&)>;

    cGroundCellsOnScreen(tAsk ask, int middleX, int middleY) : mAsk(std::move(ask))
    {
        constexpr int kReach = 120;
        const auto [x0, z0] = CellAt(middleX, middleY);
        const auto [xRight, zRight] = CellAt(middleX + kReach, middleY);
        const auto [xDown, zDown] = CellAt(middleX, middleY + kReach);
        mOrigin = {double(middleX), double(middleY)};
        mOriginCell = {x0, z0};
        mPerPixelX = {(xRight - x0) / kReach, (zRight - z0) / kReach};
        mPerPixelY = {(xDown - x0) / kReach, (zDown - z0) / kReach};
        mbValid = !std::isnan(x0) && !std::isnan(xRight) && !std::isnan(xDown) && Determinant() != 0.0;
    }

    // Whether the view answered for the middle and around it.
    bool IsValid() const { return mbValid; }

    // The cell under a point, in cells with their fraction; NaN where the
    // point shows no ground.
    std::pair<double, double> CellAt(int x, int y) const
    {
        std::istringstream answer(mAsk("GetCellAtPoint " + std::to_string(x) + " " + std::to_string(y)));
        double cellX = 0.0, cellZ = 0.0;
        int status = -1;
        if (!(answer >> cellX >> cellZ >> status) || status != 0)
            return {std::nan(""), std::nan("")};
        return {cellX, cellZ};
    }

    // The point that shows the middle of the cell; (-1, -1) when the view
    // does not show it.
    std::pair<int, int> PointOf(int cellX, int cellZ) const
    {
        constexpr int kSteps = 3;
        // Well inside the cell, which a click there picks: each step more
        // costs an answer of the listener, a few frames.
        constexpr double kCloseEnough = 0.3;
        const double wantedX = cellX + 0.5, wantedZ = cellZ + 0.5;
        auto [x, y] =
            Step(mOrigin.first, mOrigin.second, wantedX - mOriginCell.first, wantedZ - mOriginCell.second);
        for (int step = 0; step < kSteps; ++step)
        {
            const auto [atX, atZ] = CellAt(int(std::lround(x)), int(std::lround(y)));
            if (std::isnan(atX))
                return {-1, -1};
            if (std::abs(atX - wantedX) < kCloseEnough && std::abs(atZ - wantedZ) < kCloseEnough)
                break;
            std::tie(x, y) = Step(x, y, wantedX - atX, wantedZ - atZ);
        }
        return {int(std::lround(x)), int(std::lround(y))};
    }

private:
    double Determinant() const
    {
        return mPerPixelX.first * mPerPixelY.second - mPerPixelY.first * mPerPixelX.second;
    }

    // The point moved by the screen's share of a move across the ground.
    std::pair<double, double> Step(double x, double y, double cellsX, double cellsZ) const
    {
        const double determinant = Determinant();
        return {x + (mPerPixelY.second * cellsX - mPerPixelY.first * cellsZ) / determinant,
                y + (mPerPixelX.first * cellsZ - mPerPixelX.second * cellsX) / determinant};
    }

    tAsk mAsk;
    std::pair<double, double> mOrigin;
    std::pair<double, double> mOriginCell;
    // The cells a pixel right and a pixel down move.
    std::pair<double, double> mPerPixelX;
    std::pair<double, double> mPerPixelY;
    bool mbValid = false;
};
