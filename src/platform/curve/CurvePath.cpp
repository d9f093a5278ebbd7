/*
 * Turns a list of points into a smooth curve that can be asked for a position or direction by
 * distance travelled. The constructor filters the points and samples the curve into lengths_, a
 * table of running arc length. A query brings its distance into range, finds the segment and
 * parameter t in that table, and evaluates the spline there. The table is built once, so it holds
 * just for the points_ and closed_ it was built from.
 */
#include "platform/curve/CurvePath.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtx/spline.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Per segment; the table's chords then differ from the curve by far less than a game needs.
constexpr int kSamplesPerSegment = 32;
constexpr float kSamePoint = 1e-6f;

}  // namespace

CurvePath::CurvePath(std::vector<glm::vec3> points, bool closed) : closed_(closed) {
    // A repeated point would make the curve loop on the spot; it adds nothing to the route.
    for (const glm::vec3& point : points) {
        // Compared with the last point kept, not the last one read, so a run of nearly equal
        // points collapses to its first.
        if (points_.empty() || glm::distance(points_.back(), point) > kSamePoint) {
            points_.push_back(point);
        }
    }
    // A closed path joins its last point to its first by itself, so a final copy of the first
    // would add a segment without length.
    if (closed_ && points_.size() > 1 &&
        glm::distance(points_.back(), points_.front()) <= kSamePoint) {
        points_.pop_back();
    }
    const int segments = SegmentCount();
    if (segments == 0) {
        return;
    }
    // One entry per sample plus the leading zero: 3 segments give 3 * 32 + 1 = 97. Entry i belongs
    // to curve position i / 32, which Locate relies on.
    lengths_.reserve(static_cast<size_t>(segments * kSamplesPerSegment + 1));
    lengths_.push_back(0.0f);
    glm::vec3 previous = Evaluate({0, 0.0f});
    for (int segment = 0; segment < segments; ++segment) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const glm::vec3 at =
                Evaluate({segment, static_cast<float>(k) / static_cast<float>(kSamplesPerSegment)});
            lengths_.push_back(lengths_.back() + glm::distance(previous, at));
            previous = at;
        }
    }
}

int CurvePath::SegmentCount() const {
    const int count = static_cast<int>(points_.size());
    if (count < 2) {
        return 0;
    }
    return closed_ ? count : count - 1;
}

// Segment s runs from point s to s + 1, and the spline also needs the neighbour on either side. In
// a closed path of 4 points, segment 0 asks for index -1, which wraps to 3; count is added because
// % keeps the minus sign.
void CurvePath::Controls(int segment, glm::vec3 (&controls)[4]) const {
    const int count = static_cast<int>(points_.size());
    for (int i = 0; i < 4; ++i) {
        const int index = segment - 1 + i;
        if (closed_) {
            controls[i] = points_[static_cast<size_t>((index % count + count) % count)];
        } else if (index < 0) {
            // Mirrored phantom ends keep the curve straight into its first and last points.
            controls[i] = 2.0f * points_[0] - points_[1];
        } else if (index >= count) {
            controls[i] = 2.0f * points_[static_cast<size_t>(count - 1)] -
                          points_[static_cast<size_t>(count - 2)];
        } else {
            controls[i] = points_[static_cast<size_t>(index)];
        }
    }
}

glm::vec3 CurvePath::Evaluate(Place place) const {
    glm::vec3 c[4];
    Controls(place.segment, c);
    return glm::catmullRom(c[0], c[1], c[2], c[3], place.t);
}

// Derivative by t, not by distance, so its length varies and the caller has to normalise it.
glm::vec3 CurvePath::Derivative(Place place) const {
    glm::vec3 c[4];
    Controls(place.segment, c);
    const float t = place.t;
    return 0.5f * ((c[2] - c[0]) + 2.0f * t * (2.0f * c[0] - 5.0f * c[1] + 4.0f * c[2] - c[3]) +
                   3.0f * t * t * (-c[0] + 3.0f * c[1] - 3.0f * c[2] + c[3]));
}

float CurvePath::Normalise(float distance) const {
    const float total = TotalLength();
    if (!std::isfinite(distance)) {
        if (std::isnan(distance) || closed_) {
            return 0.0f;
        }
        return distance > 0 ? total : 0.0f;
    }
    if (closed_ && total > 0.0f) {
        const float wrapped = std::fmod(distance, total);
        // fmod keeps the sign: on a closed path of length 10, -3 stays -3 and becomes 7.
        return wrapped < 0.0f ? wrapped + total : wrapped;
    }
    return std::clamp(distance, 0.0f, total);
}

CurvePath::Place CurvePath::Locate(float distance) const {
    const float d = Normalise(distance);
    const int last = static_cast<int>(lengths_.size()) - 1;
    // The sample interval that holds d: the last one starting at or before it.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    // At the very end no entry lies above d; the clamp then keeps index + 1 inside the table.
    const int index = std::clamp(static_cast<int>(above - lengths_.begin()) - 1, 0, last - 1);
    const float start = lengths_[static_cast<size_t>(index)];
    const float span = lengths_[static_cast<size_t>(index + 1)] - start;
    const float fraction = span > 0.0f ? std::clamp((d - start) / span, 0.0f, 1.0f) : 0.0f;
    const float u = (static_cast<float>(index) + fraction) / kSamplesPerSegment;
    // Index 40 with fraction 0.5 gives u = 40.5 / 32 = 1.266, so segment 1 at t = 0.266. At the
    // end u equals the segment count, and min gives the last segment at t = 1.
    const int segment = std::min(static_cast<int>(u), SegmentCount() - 1);
    return {segment, u - static_cast<float>(segment)};
}

glm::vec3 CurvePath::PointAtDistance(float distance) const {
    if (points_.empty()) {
        return glm::vec3(0.0f);
    }
    if (lengths_.empty()) {
        return points_.front();
    }
    return Evaluate(Locate(distance));
}

glm::vec3 CurvePath::DirectionAtDistance(float distance) const {
    if (lengths_.empty() || TotalLength() <= 0.0f) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 tangent = Derivative(Locate(distance));
    const float length = glm::length(tangent);
    if (length > 1e-6f) {
        return tangent / length;
    }
    // A cusp or a repeated point: take the chord through the neighbourhood instead.
    const float step = TotalLength() / static_cast<float>(lengths_.size());
    const glm::vec3 chord =
        PointAtDistance(Normalise(distance) + step) - PointAtDistance(Normalise(distance) - step);
    const float chordLength = glm::length(chord);
    return chordLength > 1e-6f ? chord / chordLength : glm::vec3(0.0f);
}

}  // namespace platform
