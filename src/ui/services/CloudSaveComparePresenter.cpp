/*
 * Reads a save document into a small summary and turns that into localised terms with arguments.
 * Summarise extracts the wallet and level records and TextsOf formats them, so the game being
 * played and the imported one go through the same path. The presenter keeps no state: Mine and
 * Imported ask the controllers again at each call, and the two buttons act on the import held by
 * CloudSaveController. Each method that asks for a controller also handles its absence.
 */
#include "ui/services/CloudSaveComparePresenter.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Culture.h"
#include "core/Extensions.h"
#include "core/FailWith.h"
#include "core/NumberUtil.h"
#include "core/SaveController.h"
#include "core/SaveRecordReader.h"
#include "core/TimeUtil.h"
#include "data/LevelData.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "platform/locale/TermKey.h"
#include "services/CloudSaveController.h"
#include "ui/services/GameServiceScreens.h"

namespace Brimvale::UI {

using Controllers::CloudSaveController;
using Controllers::Gameplay::GameControllerSaveData;
using Controllers::Gameplay::LevelController;
using Controllers::Gameplay::LevelControllerSaveData;
using Controllers::Project::FileDataObject;
using Controllers::Project::SaveController;

namespace {

// The terms the comparison composes; the content check finds them in every table.
const platform::TermKey kMine{"CloudSave_Mine"};
const platform::TermKey kImported{"CloudSave_Imported"};
const platform::TermKey kPlayTime{"CloudSave_PlayTime"};
const platform::TermKey kMoney{"CloudSave_Money"};
const platform::TermKey kResort{"CloudSave_Resort"};
const platform::TermKey kSavedAt{"CloudSave_SavedAt"};
const platform::TermKey kSavedAtUnknown{"CloudSave_SavedAtUnknown"};
const platform::TermKey kKeepMine{"CloudSave_KeepMine"};
const platform::TermKey kTakeImported{"CloudSave_TakeImported"};

LocalisedText Text(const platform::TermKey& term, std::vector<std::string> arguments = {}) {
    return {std::string(term.term()), std::move(arguments)};
}

// The record as a restore reads it; the defaults where it is absent or does not read.
template <class Record>
Record RecordOf(const FileDataObject& document, const char* key) {
    Record record{};
    // An explicit JSON null counts as absent, so the reader is not run on it and the record keeps
    // its defaults.
    if (const nlohmann::ordered_json* value = document.Find(key);
        value != nullptr && !value->is_null()) {
        SaveRecordReader reader(*value, key);
        reader.Whole(record);
    }
    return record;
}

LocalisedText PlayTimeText(double seconds) {
    // Negative, infinite and NaN times count as zero; without this the conversion of the minutes
    // to int could be undefined. For example, 7384.9 becomes 7384, which gives 2 hours and, from
    // the remaining 184 seconds, "03" minutes.
    const double whole = std::isfinite(seconds) ? std::max(0.0, std::floor(seconds)) : 0.0;
    std::string hours;
    // Hours do not roll over into days, so they can grow large and are grouped by the current
    // culture. They stay a double, which avoids overflowing an integer.
    Utils::NumberUtil::AppendGroupedWhole(hours, std::floor(whole / 3600), Culture::Current());
    const auto minutes = static_cast<int>(std::fmod(whole, 3600) / 60);
    return Text(kPlayTime, {hours, fmt::format("{:02}", minutes)});
}

LocalisedText SavedAtText(const std::string& savedAt) {
    const auto date = platform::DateTime::ParseInvariant(savedAt);
    // A date that does not parse gets a term of its own, so the other facts of the save can still
    // be compared.
    if (!date) {
        return Text(kSavedAtUnknown);
    }
    return Text(kSavedAt, {GameServiceScreens::DateText(*date)});
}

}  // namespace

CloudSaveComparePresenter::Summary CloudSaveComparePresenter::Summarise(
    const FileDataObject& document) {
    Summary summary;
    const auto wallet = RecordOf<GameControllerSaveData>(document, GameControllerSaveData::key);
    summary.playTime = wallet.PlayTime;
    summary.money = wallet.Money;
    int index = RecordOf<LevelControllerSaveData>(document, LevelControllerSaveData::key)
                    .CurrentLevelDataIndex;
    // With 5 levels a saved index of 7 becomes 4 and is shown as resort 5. The inner max keeps the
    // upper bound at 0 when there are no levels, since clamp is undefined when the upper bound is
    // below the lower. Without a LevelController the index stays as saved and the name term stays
    // empty.
    if (const LevelController* levels = LevelController::Instance()) {
        // The restore brings an index this build lacks into range; the view shows that resort.
        index = std::clamp(index, 0, std::max(0, levels->TotalLevelsCount() - 1));
        if (const Data::LevelData* level = levels->GetLevelDataByIndex(index)) {
            summary.resortTerm = level->levelName;
        }
    }
    summary.resort = index + 1;
    summary.savedAt = document.SavedTime();
    return summary;
}

CloudSaveComparePresenter::ItemTexts CloudSaveComparePresenter::TextsOf(const Summary& summary,
                                                                        bool isCloud) {
    // The braces fill ItemTexts by position. Its fields all have the same type, so a swapped pair
    // would still compile and show under the wrong heading.
    return {Text(isCloud ? kImported : kMine),
            PlayTimeText(summary.playTime),
            Text(kMoney, {Utils::Extensions::ToMoneyString(summary.money)}),
            Text(kResort, {std::to_string(summary.resort)}),
            {summary.resortTerm, {}},
            SavedAtText(summary.savedAt),
            Text(isCloud ? kTakeImported : kKeepMine)};
}

const FileDataObject* CloudSaveComparePresenter::Mine() const {
    const CloudSaveController* cloud = CloudSaveController::Instance();
    const SaveController* save = SaveController::Instance();
    // Requires a pending import even though only the current save is returned, so this side is not
    // filled when there is nothing to compare. The result points into the SaveController's own
    // data: use it at once rather than keep it.
    if (cloud == nullptr || cloud->PendingImport() == nullptr || save == nullptr ||
        !save->CurrentData()) {
        return nullptr;
    }
    return &*save->CurrentData();
}

const FileDataObject* CloudSaveComparePresenter::Imported() const {
    const CloudSaveController* cloud = CloudSaveController::Instance();
    return cloud != nullptr ? cloud->PendingImport() : nullptr;
}

void CloudSaveComparePresenter::OnButtonKeepMine() {
    // Without a controller there is no import to drop, so the press does nothing.
    if (CloudSaveController* cloud = CloudSaveController::Instance()) {
        cloud->DiscardImport();
    }
}

bool CloudSaveComparePresenter::OnButtonTakeImported(std::string* error) {
    CloudSaveController* cloud = CloudSaveController::Instance();
    // A missing controller is reported as a failed take with its own reason, so callers need just
    // one error path.
    return cloud != nullptr ? cloud->AcceptImport(error)
                            : FailWith(error, "there is no cloud save");
}

}  // namespace Brimvale::UI
