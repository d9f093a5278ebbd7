/*
 * Turns a rank into a place by splitting it into block, row and step, and derives the row count
 * from the lane's width.
 */
#include "agents/QueueLayout.h"

#include <algorithm>
#include <cmath>

glm::vec3 QueueLayout::LocalPlace(int rank) const {
    const int place = std::max(rank, 0);
    if (rowLength <= 0) {
        return {0.0f, 0.0f, -spacing * static_cast<float>(place)};
    }
    const int lanes = std::max(laneRows, 1);
    const int row = place / rowLength;
    const int block = row / lanes;
    const int rowInBlock = row % lanes;
    // Odd blocks take their rows from right to left: the line turns back where it ended.
    const int column = block % 2 == 0 ? rowInBlock : lanes - 1 - rowInBlock;
    const int along = place % rowLength;
    const int depthInBlock = rowInBlock % 2 == 0 ? along : rowLength - 1 - along;
    const int depth = block * rowLength + depthInBlock;
    // With 6 places a row, 3 rows and spacing 0.5, rank 17 lies at (2, 0, -2.5) and rank 18,
    // opening block 1, at (2, 0, -3).
    return {static_cast<float>(column), 0.0f, -spacing * static_cast<float>(depth)};
}

int QueueLayout::LaneRowsFor(float width) {
    // Written negated so that NaN also gives one row.
    if (!(width > kLaneClearance)) {
        return 1;
    }
    const float room = std::min(width - kLaneClearance, static_cast<float>(kMostLaneRows));
    int rows = static_cast<int>(std::floor(room)) + 1;
    if (rows % 2 == 0) {
        --rows;
    }
    return std::clamp(rows, 1, kMostLaneRows);
}
