/*
 * Tells attraction purchases from other ones and gives each option a short text label.
 */
#include "ui/bestvalue/PurchaseOption.h"

namespace Brimvale::UI {

bool PurchaseOption::BuysAttraction() const {
    // The lifts and the park entrance are sections too but are not attractions, so buying them
    // must not light the build list's badges.
    return kind == PurchaseKind::BuySection && section != Data::SectionType::Lifts &&
           section != Data::SectionType::ParkEntrance;
}

std::string PurchaseOption::Label() const {
    const std::string name(Data::SectionTypeName(section));
    switch (kind) {
        case PurchaseKind::BuySection:
            return "buy " + name;
        case PurchaseKind::Profit:
            return "profit " + name;
        case PurchaseKind::Stands:
            return "stands " + name;
        case PurchaseKind::Processing:
            // The stand number is added only for upgrades of a single stand; -1 means the whole
            // section.
            return stand >= 0 ? "processing " + name + " " + std::to_string(stand)
                              : "processing " + name;
        case PurchaseKind::LiftsQueue:
            return "queue " + name;
        case PurchaseKind::Demons:
            return "demons";
        case PurchaseKind::Sinners:
            return "sinners";
    }
    return name;
}

}  // namespace Brimvale::UI
