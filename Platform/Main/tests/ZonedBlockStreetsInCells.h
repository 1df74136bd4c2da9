#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GroundCellsOnScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

// A block zoned beside the town's road (its homes or its shops), in cells:
// where its streets run and where the open rows between its lots cross
// them, found from where the screen shows the road and the block and from
// what the debug listener counts in the cells. Cells are named by their
// place along the road and across it, counted away from the road.
class cZonedBlockStreetsInCells
{
public:
    // How many occupants of the kinds (the listener's words, a space
    // between) stand in the cells from the one corner to the other.
    using tCount = std::function<long(const char* kinds, std::pair<int, int>, std::pair<int, int>)>;

    // The block's drag runs from its corner beside the road to its far
    // corner.
    cZonedBlockStreetsInCells(const cGroundCellsOnScreen& cells, const cJXRect& road, const cJXRect& block,
                              tCount count)
        : mCount(std::move(count))
    {
        const int middleY = (road.top + road.bottom) / 2;
        const auto [roadX1, roadZ1] = cells.CellAt(road.left, middleY);
        const auto [roadX2, roadZ2] = cells.CellAt(road.right, middleY);
        const auto [nearX, nearZ] = cells.CellAt(block.left, block.top);
        const auto [farX, farZ] = cells.CellAt(block.right, block.bottom);
        mbSeen = !std::isnan(roadX1) && !std::isnan(roadX2) && !std::isnan(nearX) && !std::isnan(farX);
        mbRoadAlongX = std::abs(roadX2 - roadX1) > std::abs(roadZ2 - roadZ1);
        const double nearAcross = mbRoadAlongX ? nearZ : nearX, farAcross = mbRoadAlongX ? farZ : farX;
        mAway = farAcross >= nearAcross ? 1 : -1;
        const auto [alongLo, alongHi] =
            std::minmax(Floor(mbRoadAlongX ? nearX : nearZ), Floor(mbRoadAlongX ? farX : farZ));
        // The zone reaches a little past the drag's corners, and its first
        // lots lie beyond the road's cells.
        mAlongFirst = alongLo - 1;
        mAlongLast = alongHi + 1;
        mAcrossFirst = Floor(nearAcross) + 2 * mAway;
        mAcrossLast = Floor(farAcross) + 2 * mAway;
    }

    // Whether the view showed ground at the road's ends and the block's
    // corners.
    bool IsSeen() const { return mbSeen; }

    // Where bus stops go: on both sides of each street in each open row, so
    // that the lots around a stop on either side of the street are a step or
    // two from it; and just past each street's far end, in line with it.
    // Answers (x, z) cells.
    std::vector<std::pair<int, int>> BusStopCells() const
    {
        if (!mbSeen)
            return {};
        const std::vector<int> streets = Streets();
        std::vector<std::pair<int, int>> stops;
        for (const int row : OpenRows(long(streets.size())))
            for (const int street : streets)
                for (const int along : StopsBeside(street, row))
                    if (std::find(stops.begin(), stops.end(), Cell(along, row)) == stops.end())
                        stops.push_back(Cell(along, row));
        return stops;
    }

    // Where bus stops go in a block whose streets may run either way: open
    // cells of the block and of the ring past its ends and far side that lie
    // beside a piece of network, no two within the spacing of each other.
    // Answers (x, z) cells.
    std::vector<std::pair<int, int>> BusStopCellsBesideItsStreets(int spacing) const
    {
        if (!mbSeen)
            return {};
        std::vector<std::pair<int, int>> stops;
        for (int across = mAcrossFirst; across != mAcrossLast + 2 * mAway; across += mAway)
            for (int along = mAlongFirst - 1; along <= mAlongLast + 1; ++along)
                if (!IsNear(stops, Cell(along, across), spacing) && IsOpenBesideAStreet(along, across))
                    stops.push_back(Cell(along, across));
        return stops;
    }

private:
    static constexpr const char* kStanding = "Network Building LotBaseTexture Construction";

    static bool IsNear(const std::vector<std::pair<int, int>>& cells, std::pair<int, int> cell, int spacing)
    {
        return std::any_of(cells.begin(), cells.end(),
                           [&](const std::pair<int, int>& other) {
                               return std::abs(other.first - cell.first) < spacing &&
                                      std::abs(other.second - cell.second) < spacing;
                           });
    }

    bool IsOpenBesideAStreet(int along, int across) const
    {
        if (CountAt(kStanding, {along, across}, {along, across}) != 0)
            return false;
        return CountAt("Network", {along - 1, across}, {along + 1, across}) > 0 ||
               CountAt("Network", {along, across - 1}, {along, across + 1}) > 0;
    }

    // A street runs the depth of the block: a column holding this many
    // pieces of network is one.
    static constexpr long kStreetPieces = 4;

    static int Floor(double cells) { return int(std::floor(cells)); }

    std::pair<int, int> Cell(int along, int across) const
    {
        return mbRoadAlongX ? std::pair{along, across} : std::pair{across, along};
    }

    long CountAt(const char* kinds, std::pair<int, int> from, std::pair<int, int> to) const
    {
        return mCount(kinds, Cell(from.first, from.second), Cell(to.first, to.second));
    }

    // Where along the row the stops of a street go: beside it on both sides,
    // or in line with it past its end.
    std::vector<int> StopsBeside(int street, int row) const
    {
        if (CountAt("Network", {street, row}, {street, row}) == 0)
            return {street};
        std::vector<int> sides;
        for (const int side : {street - 1, street + 1})
            if (CountAt("Network", {side, row}, {side, row}) == 0)
                sides.push_back(side);
        return sides;
    }

    // The columns across the block that hold a street.
    std::vector<int> Streets() const
    {
        std::vector<int> streets;
        for (int along = mAlongFirst; along <= mAlongLast; ++along)
            if (CountAt("Network", {along, mAcrossFirst}, {along, mAcrossLast}) >= kStreetPieces)
                streets.push_back(along);
        return streets;
    }

    // The rows where nothing but the streets' pieces stands, up to and with
    // the first row past the streets' far ends, where nothing stands.
    std::vector<int> OpenRows(long streets) const
    {
        std::vector<int> rows;
        for (int across = mAcrossFirst; across != mAcrossLast + mAway; across += mAway)
        {
            const long standing = CountAt(kStanding, {mAlongFirst, across}, {mAlongLast, across});
            if (standing == streets || standing == 0)
                rows.push_back(across);
            if (standing == 0)
                break;
        }
        return rows;
    }

    tCount mCount;
    bool mbSeen = false;
    bool mbRoadAlongX = true;
    int mAway = 1;
    int mAlongFirst = 0;
    int mAlongLast = -1;
    int mAcrossFirst = 0;
    int mAcrossLast = 0;
};
