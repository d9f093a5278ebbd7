/*
 * Reads the scene references of the dragon and its path, and fills the path's curve from marker
 * objects when the curve is first asked for.
 */
#include "agents/special/DragonPath.h"

#include <string>
#include <vector>

#include "platform/curve/CurvePathComponent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void Dragon::Configure(platform::FieldReader& fields) {
    fields.Reference("dragonTransform", dragonTransform_);
}

void DragonPath::Configure(platform::FieldReader& fields) {
    // A missing field reads as None, which leaves type_ as it was.
    std::string type = "None";
    fields.Field("pathType", type);
    if (type == "Incoming") {
        type_ = PathType::Incoming;
    } else if (type == "Outcoming") {
        type_ = PathType::Outcoming;
    } else if (type != "None") {
        fields.Fail("pathType", "expected None, Incoming or Outcoming, not \"" + type + "\"");
    }
    fields.Reference("pathPointsContainer", pathPointsContainer_);
}

platform::CurvePathComponent* DragonPath::Curve() {
    if (curve_ != nullptr) {
        return curve_;
    }
    // The result is kept for later calls; a missing component stays null and is looked up again
    // next time.
    curve_ = gameObject().GetComponent<platform::CurvePathComponent>();
    // Points already on the curve win: the container is used just when there are none.
    if (curve_ != nullptr && curve_->Points().empty() && pathPointsContainer_ != nullptr) {
        // The container's children, in this object's space.
        std::vector<glm::vec3> points;
        for (int i = 0; i < pathPointsContainer_->childCount(); ++i) {
            points.push_back(
                transform().InverseTransformPoint(pathPointsContainer_->GetChild(i).position()));
        }
        curve_->SetPoints(std::move(points), false);
    }
    return curve_;
}
