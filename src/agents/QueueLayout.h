#pragma once
// Where each place of a line lies, in the queue locator's own axes (x right, z forward). The
// first row runs back from the locator along -z, `spacing` apart, `rowLength` places to a row.
// Further rows stand one unit to the right, snaking back and forth, so that moving up one place
// is always a step to the next place and nobody walks through the rows ahead. Once `laneRows`
// rows stand side by side the line goes on behind them, snaking back the other way, so it never
// spreads into the next stand's line however long it grows. laneRows is odd: each block of rows
// ends at its back, where the next block begins.
//
// A rowLength of 0 puts every place in the first row.

#include <glm/vec3.hpp>

struct QueueLayout {
    // Rows for a lane of unknown width.
    static constexpr int kDefaultLaneRows = 3;
    static constexpr int kMostLaneRows = 5;
    // Room kept between the last row and the next stand's line.
    static constexpr float kLaneClearance = 0.5f;

    int rowLength = 6;
    float spacing = 0.5f;
    int laneRows = 1;

    glm::vec3 LocalPlace(int rank) const;
    // The most rows (odd, from 1 to kMostLaneRows) that fit side by side in front of a line
    // whose neighbour to the right stands `width` units away.
    static int LaneRowsFor(float width);
};
