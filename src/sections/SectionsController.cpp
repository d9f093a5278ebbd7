/*
 * Computes the resort's prices, incomes and service rates, keeps the registry of sections, and
 * carries out purchases and upgrades. The economy functions read a level from a section, look it
 * up in that section's upgrade data and scale the result by boosters, epic upgrades and other
 * bonuses. Operations change the section first and raise events afterwards. Once everything is
 * loaded, the registry is filled, saved state is restored, models are built and only then is
 * SectionsLoaded raised; queries over the resort read that same registry, so they find nothing
 * before this point.
 */
#include "sections/SectionsController.h"

#include <algorithm>
#include <cmath>

#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "data/SectionData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"
#include "economy/LevelController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "sections/IProgressableObjective.h"
#include "sections/IProgressableSection.h"
#include "sections/IQueueClient.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsControllerEvent.h"
// The tap on a section is raised by the input controller; only its event enumeration is used.
#include "core/RaycastInputControllerEvent.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::Controllers::Gameplay {

using Components::IProfitableSection;
using Components::IProgressableSection;
using Components::ISection;
using Components::ISeparateProgressableSection;
using Components::IStandSection;
using Components::IUniteProgressableSection;
using Components::SectionBase;
using Components::SectionLifts;
using Components::SectionParkEntrance;
using Components::SectionUniversal;
using Data::BoosterType;
using Data::SectionType;
using Modules::Tessel::IProgressableObjective;
using Modules::Tessel::IQueueClient;
using Project::SaveController;
using Project::SaveControllerEvent;

namespace {

// The first client's visit to the entrance in the tutorial runs at a fixed pace.
constexpr float kTutorialEntranceProcessingTime = 8;

// Bonus sources are looked up on each call and may be absent. A missing source gives the neutral
// value: 1 for a factor, as here, and 0 for a bonus that is later added to or subtracted from 1.
double AdCampaignMultiplier() {
    const auto* campaign = ServiceLocator<Gameplay::IAdCampaignBonus>::Instance();
    return campaign != nullptr ? campaign->GetCampaignProfitBonusMultiplier() : 1.0;
}

float FastProgressDivisor() {
    const auto* bonuses = ServiceLocator<Gameplay::ISpecialBonusState>::Instance();
    return bonuses != nullptr && bonuses->IsFastProgressActive()
               ? bonuses->CachedFastProgressMultiplier()
               : 1.0f;
}

// Holds only while the first client is at the entrance and the follow step is still open;
// completing that step returns the entrance to its normal pace.
bool IsFirstClientAtEntranceInTutorial() {
    const auto* tutorial = ServiceLocator<Gameplay::ITutorialProgress>::Instance();
    return tutorial != nullptr && tutorial->IsFirstClientAtEntrance() &&
           !tutorial->IsStepCompleted(TutorialStepType::FollowClientGoToEntrance);
}

const Data::GlobalSettingsData& Settings() {
    return GlobalSettingsController::Current();
}

double ResortMultiplier() {
    const LevelController* levels = LevelController::Instance();
    return levels != nullptr ? levels->GetLevelProfitMultiplier() : 1.0;
}

// The answer is a fraction, not a factor. Profit uses 1 + bonus, while speed and discount use 1 -
// bonus, so 0 leaves each of them unchanged.
float BoosterBonus(SectionType section, BoosterType type) {
    const IBoosterBonuses* boosters = ServiceLocator<IBoosterBonuses>::Instance();
    return boosters != nullptr ? boosters->GetBonusMultiplierBySection(section, type) : 0.0f;
}

// An epic upgrade without a bonus record answers -1: that is no bonus, not a negative one.
float EpicBonus(float value) {
    // The result is subtracted from 1 by the callers. Letting -1 through would give 1 - (-1) = 2
    // and double the processing time.
    return value < 0 ? 0.0f : value;
}

// Folds three cases into one null result: no section, no data on the section, and no upgrade track
// of this kind. A non-null track therefore proves that the section and its data exist, which is
// why callers use both without further checks after testing only the track.
template <class Track>
const Track* TrackOf(const ISection* section) {
    return section != nullptr && section->Data() != nullptr
               ? section->Data()->GetUpgradeType<Track>()
               : nullptr;
}

// Each stand has its own entry in ProcessingLevels, so that vector's size is the limit here, not
// the stands level. Callers must pass this test before indexing, as the vector access itself is
// unchecked.
bool IsStandIndexOf(const ISeparateProgressableSection& section, int standIndex) {
    return standIndex >= 0 && static_cast<size_t>(standIndex) < section.ProcessingLevels().size();
}

// Reads by the section data's Guid, the same key StoreRecord writes. With no record found, the
// section is left as it is, so a new game keeps the starting levels.
template <class Record, class Section>
void RestoreRecord(const SaveController& save, Section& section) {
    Record record;
    if (TryGetRecord(save, section.Data()->Guid, record)) {
        record.RestoreMemento(section);
    }
}

template <class Record, class Section>
void StoreRecord(SaveController& save, const Section& section) {
    Record record;
    record.CreateMemento(section);
    SetRecord(save, section.Data()->Guid, record);
}

// Events carry the section as a SectionBase pointer, whichever interface the operation was called
// through. The runtime cast gives null if the object is not a SectionBase.
SectionBase* AsSection(ISection* section) {
    return dynamic_cast<SectionBase*>(section);
}

// The initialized test comes first, so the game object is asked about its active state only on an
// objective that has been set up.
bool IsOffered(const IProgressableObjective* objective) {
    return objective->IsInitialized() && objective->ObjectiveObject().activeInHierarchy();
}

}  // namespace

// Position in this list is the rank used by SectionsSorted and so decides what the next and
// previous lookups return. The array is static, which keeps the returned reference valid after the
// call. The length is part of the return type, so adding a type means changing the declaration
// too.
const std::array<SectionType, 10>& SectionsController::DisplayOrder() {
    static constexpr std::array<SectionType, 10> order = {
        SectionType::ParkEntrance, SectionType::Lifts,  SectionType::Bricks,   SectionType::Rakes,
        SectionType::TomatoThrow,  SectionType::Bow,    SectionType::Cauldron, SectionType::Portal,
        SectionType::HamsterWheel, SectionType::Pushups};
    return order;
}

// ---- economy of one section ------------------------------------------------------------------

double SectionsController::GetProfit(const IProfitableSection* section) {
    const auto* profit = TrackOf<Data::UpgradeProfitData>(section);
    if (profit == nullptr) {
        return 0;
    }
    const int level = section->ProfitLevel();
    const float boost = 1.0f + BoosterBonus(section->Data()->type, BoosterType::Profit);
    // The factors multiply, so their order does not matter. With a level profit of 100, a booster
    // bonus of 0.5, a level multiplier of 2 and the remaining factors at 1, the result is 100 *
    // 1.5 * 2 = 300.
    return profit->GetProfitByLevel(level) * static_cast<double>(boost) *
           profit->GetBonusMultiplierByLevel(level) * ResortMultiplier() *
           GetGuardianOfHellBonusMultiplier() * AdCampaignMultiplier();
}

// A result of -1 means the section has no processing track, so callers must test the sign before
// dividing by it or showing it. Smaller factors mean faster service: 10 seconds with a speed bonus
// of 0.25 and no other bonus becomes 10 * 0.75 = 7.5. The absolute value keeps that last factor
// from turning negative when the bonus exceeds 1.
float SectionsController::GetProcessingTime(const IUniteProgressableSection* section) {
    const auto* processing = TrackOf<Data::UpgradeProcessingData>(section);
    if (processing == nullptr) {
        return -1;
    }
    const SectionType type = section->Data()->type;
    return processing->GetProcessingTime(section->ProcessingLevel()) *
           GetEpicUpgradeStaffTrainingBonusMultiplier() *
           GetEpicUpgradeManagerBonusMultiplier(type) *
           std::abs(1.0f - BoosterBonus(type, BoosterType::Speed));
}

float SectionsController::GetProcessingTime(const ISeparateProgressableSection* section,
                                            int standIndex) {
    const auto* processing = TrackOf<Data::UpgradeProcessingData>(section);
    // The track test has to stay first: it also covers a null section, which the index test would
    // dereference.
    if (processing == nullptr || !IsStandIndexOf(*section, standIndex)) {
        return -1;
    }
    // The tutorial pace replaces the whole calculation, staff training included, and applies to
    // whichever entrance stand is asked about. An invalid stand index has already been answered
    // with -1 by then.
    if (section->Data()->type == SectionType::ParkEntrance && IsFirstClientAtEntranceInTutorial()) {
        return kTutorialEntranceProcessingTime;
    }
    // Managers and speed boosters do not reach the entrance.
    return processing->GetProcessingTime(
               section->ProcessingLevels()[static_cast<size_t>(standIndex)]) *
           GetEpicUpgradeStaffTrainingBonusMultiplier();
}

float SectionsController::GetProcessingTimeWithFastProgressBonus(
    const IUniteProgressableSection* section) {
    const float time = GetProcessingTime(section);
    // The -1 marker is passed on undivided, so callers can still recognise it. A real time shrinks
    // by the divisor: 8 seconds with a multiplier of 2 becomes 4.
    return time < 0 ? time : time / FastProgressDivisor();
}

// Works from the time without the fast progress bonus, so that bonus does not show up in the rate.
float SectionsController::GetCustomersServedPerMinute(const IUniteProgressableSection* section) {
    const float time = GetProcessingTime(section);
    // Covers both the -1 marker and a time of zero, which would otherwise be a division by zero.
    if (time <= 0) {
        return 0;
    }
    // The processing interface says nothing about stands, so the object is asked at run time
    // whether it also has them; one without counts as a single stand. At 6 seconds and 3 stands
    // the rate is 60 / 6 * 3 = 30 clients a minute.
    const auto* stands = dynamic_cast<const IStandSection*>(section);
    return 60.0f / time * static_cast<float>(stands != nullptr ? stands->StandsLevel() : 1);
}

// The price functions answer -1 when there is no track, which keeps "no price" apart from a cost
// of zero. The discount is a fraction of the price: a cost of 500 with a discount of 0.2 becomes
// 400.
double SectionsController::GetProfitUpgradeCost(const IProfitableSection* section) {
    const auto* profit = TrackOf<Data::UpgradeProfitData>(section);
    if (profit == nullptr) {
        return -1;
    }
    const float discount = BoosterBonus(section->Data()->type, BoosterType::Discount);
    return profit->GetUpgradeCost(section->ProfitLevel()) * static_cast<double>(1.0f - discount);
}

double SectionsController::GetStandsUpgradePrice(const IStandSection* section) {
    const auto* stands = TrackOf<Data::UpgradeStandsData>(section);
    if (stands == nullptr) {
        return -1;
    }
    const float discount = BoosterBonus(section->Data()->type, BoosterType::Discount);
    return stands->GetUpgradeCost(section->StandsLevel()) *
           static_cast<double>(std::abs(1.0f - discount));
}

double SectionsController::GetProcessingUpgradePrice(const IUniteProgressableSection* section) {
    const auto* processing = TrackOf<Data::UpgradeProcessingData>(section);
    if (processing == nullptr) {
        return -1;
    }
    const float discount = BoosterBonus(section->Data()->type, BoosterType::Discount);
    return processing->GetUpgradeCost(section->ProcessingLevel()) *
           static_cast<double>(std::abs(1.0f - discount));
}

double SectionsController::GetProcessingUpgradePrice(const ISeparateProgressableSection* section,
                                                     int standIndex) {
    const auto* processing = TrackOf<Data::UpgradeProcessingData>(section);
    if (processing == nullptr || !IsStandIndexOf(*section, standIndex)) {
        return -1;
    }
    return processing->GetUpgradeCost(section->ProcessingLevels()[static_cast<size_t>(standIndex)]);
}

// Until the lifts are bought, the price of a stand is the price of buying the section itself,
// taken straight from its data; afterwards it is the normal stands upgrade with its discount. Null
// is tested here because both IsBought and buyPrice are read directly.
double SectionsController::GetLiftsStandUpgradePrice(const SectionLifts* lifts) {
    if (lifts == nullptr || lifts->Data() == nullptr) {
        return -1;
    }
    return lifts->IsBought() ? GetStandsUpgradePrice(lifts) : lifts->Data()->buyPrice;
}

double SectionsController::GetLiftsQueueUpgradePrice(const SectionLifts* lifts) {
    const auto* queue = TrackOf<Data::UpgradeLiftsQueueData>(lifts);
    return queue != nullptr ? queue->GetUpgradeCost(lifts->QueueLevel()) : -1;
}

// Here and in the other maximum checks, a missing track answers false. False therefore does not
// prove that an upgrade exists; the matching price function shows that case with -1. Comparing
// with >= also treats a level beyond the maximum as complete.
bool SectionsController::HasMaxLevel(const IProfitableSection* section) {
    const auto* profit = TrackOf<Data::UpgradeProfitData>(section);
    return profit != nullptr && section->ProfitLevel() >= profit->MaxLevel();
}

bool SectionsController::HasMaxStandsLevel(const IStandSection* section) {
    const auto* stands = TrackOf<Data::UpgradeStandsData>(section);
    return stands != nullptr && section->StandsLevel() >= stands->MaxLevel();
}

bool SectionsController::HasMaxProcessingLevel(const IUniteProgressableSection* section) {
    const auto* processing = TrackOf<Data::UpgradeProcessingData>(section);
    return processing != nullptr && section->ProcessingLevel() >= processing->MaxLevel();
}

bool SectionsController::HasMaxProcessingLevel(const ISeparateProgressableSection* section,
                                               int standIndex) {
    const auto* processing = TrackOf<Data::UpgradeProcessingData>(section);
    return processing != nullptr && IsStandIndexOf(*section, standIndex) &&
           section->ProcessingLevels()[static_cast<size_t>(standIndex)] >= processing->MaxLevel();
}

bool SectionsController::HasMaxLiftsQueueLevel(const SectionLifts* lifts) {
    const auto* queue = TrackOf<Data::UpgradeLiftsQueueData>(lifts);
    return queue != nullptr && lifts->QueueLevel() >= queue->MaxLevel();
}

// Gives the level at which the next milestone lies, or -1 when there is no profit track or no
// further milestone. The previous milestone and the next multiplier below use the same marker.
int SectionsController::GetNextBonusProfitLevelNumber(const IProfitableSection* section) {
    const auto* profit = TrackOf<Data::UpgradeProfitData>(section);
    const Data::BonusData* next =
        profit != nullptr ? profit->GetNextBonusDataByLevel(section->ProfitLevel()) : nullptr;
    return next != nullptr ? next->level : -1;
}

int SectionsController::GetPreviousBonusProfitLevelNumber(const IProfitableSection* section) {
    const auto* profit = TrackOf<Data::UpgradeProfitData>(section);
    const Data::BonusData* previous =
        profit != nullptr ? profit->GetPreviousBonusDataByLevel(section->ProfitLevel()) : nullptr;
    return previous != nullptr ? previous->level : -1;
}

int SectionsController::GetNextBonusProfitLevelMultiplierValue(const IProfitableSection* section) {
    const auto* profit = TrackOf<Data::UpgradeProfitData>(section);
    const Data::BonusData* next =
        profit != nullptr ? profit->GetNextBonusDataByLevel(section->ProfitLevel()) : nullptr;
    return next != nullptr ? next->profitsMultiplier : -1;
}

double SectionsController::GetGuardianOfHellBonusMultiplier() {
    const IEpicUpgradeBonuses* epic = ServiceLocator<IEpicUpgradeBonuses>::Instance();
    return epic != nullptr && epic->IsGuardBought() ? Settings().guardianOfHellBonusMultiplier
                                                    : 1.0;
}

float SectionsController::GetEpicUpgradeStaffTrainingBonusMultiplier() {
    const IEpicUpgradeBonuses* epic = ServiceLocator<IEpicUpgradeBonuses>::Instance();
    if (epic == nullptr) {
        return 1;
    }
    return 1.0f - EpicBonus(epic->GetCurrentBonusValueByType(Data::EpicUpgradeType::StaffTraining));
}

float SectionsController::GetEpicUpgradeManagerBonusMultiplier(SectionType type) {
    const IEpicUpgradeBonuses* epic = ServiceLocator<IEpicUpgradeBonuses>::Instance();
    // Starts at zero but is used only when the lookup succeeds. A section without a manager bonus
    // takes the early return and keeps its processing time unchanged.
    float bonus = 0;
    if (epic == nullptr || !epic->TryGetManagerBonusValue(type, bonus)) {
        return 1;
    }
    return 1.0f - EpicBonus(bonus);
}

// ---- economy of the resort -------------------------------------------------------------------

double SectionsController::GetTotalProfit() const {
    double total = 0;
    for (SectionBase* section : sections_) {
        if (const auto* profitable = dynamic_cast<const IProfitableSection*>(section);
            profitable != nullptr && section->IsBought()) {
            total += GetProfit(profitable);
        }
    }
    return total;
}

double SectionsController::GetResortMoneyEarningsPerSecond() const {
    // None skips the lookup of a single section, so this gives the sum over the bought profitable
    // sections, scaled by the global earnings multiplier.
    return GetMoneyEarningsPerSecond(SectionType::None);
}

double SectionsController::GetMoneyEarningsPerSecond(SectionType type) const {
    std::vector<const IProfitableSection*> bought;
    for (SectionBase* section : sections_) {
        if (const auto* profitable = dynamic_cast<const IProfitableSection*>(section);
            profitable != nullptr && section->IsBought()) {
            bought.push_back(profitable);
        }
    }
    if (type != SectionType::None) {
        for (const IProfitableSection* section : bought) {
            if (section->Data()->type == type) {
                return section->GetEarnPerSecond();
            }
        }
    }
    double sum = 0;
    for (const IProfitableSection* section : bought) {
        sum += section->GetEarnPerSecond();
    }
    return sum * Settings().earningsPerSecondMultiplier;
}

double SectionsController::GetMoneyEarningsPerMinute(SectionType type) const {
    return GetMoneyEarningsPerSecond(type) * 60;
}

// Counts bought SectionUniversal objects only. The entrance keeps a processing level for each
// stand and has its own total further down.
float SectionsController::GetTotalCustomersServedPerMinute() const {
    float total = 0;
    for (SectionBase* section : sections_) {
        if (const auto* universal = dynamic_cast<const SectionUniversal*>(section);
            universal != nullptr && universal->IsBought()) {
            total += GetCustomersServedPerMinute(universal);
        }
    }
    return total;
}

float SectionsController::GetParkEntranceCustomersServedPerMinute(int standIndex) const {
    // The lookup result goes in unchecked, because a null section comes back as -1 and ends up as
    // a rate of 0. An entrance stand at the tutorial's 8 seconds serves 60 / 8 = 7.5 clients a
    // minute.
    const float time = GetProcessingTime(
        GetSectionByType<SectionParkEntrance>(SectionType::ParkEntrance), standIndex);
    return time > 0 ? 60.0f / time : 0.0f;
}

float SectionsController::GetTotalParkEntranceCustomersServedPerMinute() const {
    const auto* entrance = GetSectionByType<SectionParkEntrance>(SectionType::ParkEntrance);
    if (entrance == nullptr) {
        return 0;
    }
    float total = 0;
    // The stands level is used as a count, so level 3 adds up stands 0, 1 and 2. An index without
    // a processing level adds 0.
    for (int stand = 0; stand < entrance->StandsLevel(); ++stand) {
        total += GetParkEntranceCustomersServedPerMinute(stand);
    }
    return total;
}

// ---- registry --------------------------------------------------------------------------------

std::vector<SectionBase*> SectionsController::SectionsSorted() const {
    const auto& order = DisplayOrder();
    auto rank = [&order](const SectionBase* section) {
        const auto at = std::find(order.begin(), order.end(), section->Type());
        // A type missing from the display order gets -1 and so sorts ahead of the entrance, whose
        // rank is 0.
        return at == order.end() ? -1 : static_cast<int>(at - order.begin());
    };
    // Sorting works on a copy, leaving the registry in the order in which the scene search
    // returned it. The stable sort keeps that order among sections of equal rank.
    std::vector<SectionBase*> sorted = sections_;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [&rank](const SectionBase* a, const SectionBase* b) { return rank(a) < rank(b); });
    return sorted;
}

SectionUniversal* SectionsController::GetNextUniversalSection(const SectionBase* section) const {
    // Filtering comes before the search, so the neighbour is the next bought universal section,
    // however many unbought or other sections lie between. A section that is not itself in the
    // filtered list has no neighbour and gives null.
    std::vector<SectionUniversal*> bought;
    for (SectionBase* candidate : SectionsSorted()) {
        if (auto* universal = dynamic_cast<SectionUniversal*>(candidate);
            universal != nullptr && universal->IsBought()) {
            bought.push_back(universal);
        }
    }
    const auto at = std::find(bought.begin(), bought.end(), section);
    // The first test must come before the second, since stepping past the end iterator is
    // undefined. The last section gives null; there is no wrap to the first.
    return at != bought.end() && at + 1 != bought.end() ? *(at + 1) : nullptr;
}

SectionUniversal* SectionsController::GetPreviousUniversalSection(
    const SectionBase* section) const {
    std::vector<SectionUniversal*> bought;
    for (SectionBase* candidate : SectionsSorted()) {
        if (auto* universal = dynamic_cast<SectionUniversal*>(candidate);
            universal != nullptr && universal->IsBought()) {
            bought.push_back(universal);
        }
    }
    const auto at = std::find(bought.begin(), bought.end(), section);
    return at != bought.end() && at != bought.begin() ? *(at - 1) : nullptr;
}

// Unlike the universal lookups, this walks the whole sorted registry, so the result may be a
// section of another class or one not yet bought.
SectionBase* SectionsController::GetPreviousSection(const SectionBase* section) const {
    const std::vector<SectionBase*> sorted = SectionsSorted();
    const auto at = std::find(sorted.begin(), sorted.end(), section);
    return at != sorted.end() && at != sorted.begin() ? *(at - 1) : nullptr;
}

// ---- service spots ---------------------------------------------------------------------------

IProgressableObjective* SectionsController::GetProgressableObjective(SectionType type,
                                                                     bool forceRandom) const {
    const auto* section = GetSectionByType<IProgressableSection>(type);
    if (section == nullptr) {
        platform::log::Info("IProgressableSection not found.");
        return nullptr;
    }
    std::vector<IProgressableObjective*> candidates;
    for (IProgressableObjective* objective : section->ProgressableObjectives()) {
        if (IsOffered(objective)) {
            candidates.push_back(objective);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    if (forceRandom) {
        // The size is passed as the upper bound and the result used directly as an index, so the
        // code relies on Range never returning that bound. The empty list is returned on earlier
        // for the same reason.
        return candidates[static_cast<size_t>(
            platform::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
    }
    IProgressableObjective* least = candidates.front();
    for (IProgressableObjective* objective : candidates) {
        // The strict comparison keeps the earlier spot on a tie: with 3, 1 and 1 clients, the
        // second spot is chosen.
        if (objective->ClientsCount() < least->ClientsCount()) {
            least = objective;
        }
    }
    return least;
}

// Each bought section with service spots that is not excluded is put in the draw once, whatever
// its number of stands or queue length. It does not check whether the section has a spot to offer
// at the moment.
IProgressableSection* SectionsController::RandomBoughtProgressableSectionExcept(
    const std::vector<SectionType>& excluded) const {
    std::vector<IProgressableSection*> eligible;
    for (SectionBase* section : sections_) {
        auto* progressable = dynamic_cast<IProgressableSection*>(section);
        if (progressable != nullptr && section->IsBought() &&
            std::find(excluded.begin(), excluded.end(), section->Type()) == excluded.end()) {
            eligible.push_back(progressable);
        }
    }
    if (eligible.empty()) {
        return nullptr;
    }
    return eligible[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(eligible.size())))];
}

// The section is drawn at random first and the shortest queue is sought only inside it, so the
// result is not the least occupied spot of the resort. It can be null even when another section
// has a spot free.
IProgressableObjective* SectionsController::GetLeastOccupancyProgressableObjectiveExcept(
    const std::vector<SectionType>& excluded) const {
    const IProgressableSection* section = RandomBoughtProgressableSectionExcept(excluded);
    return section != nullptr ? GetProgressableObjective(section->Data()->type, false) : nullptr;
}

IProgressableObjective* SectionsController::GetRandomProgressableObjectiveExcept(
    const std::vector<SectionType>& excluded) const {
    const IProgressableSection* section = RandomBoughtProgressableSectionExcept(excluded);
    return section != nullptr ? GetProgressableObjective(section->Data()->type, true) : nullptr;
}

IProgressableObjective* SectionsController::GetProgressableStandObjective(SectionType type,
                                                                          int standIndex) const {
    const auto* section = GetSectionByType<IProgressableSection>(type);
    if (section == nullptr) {
        return nullptr;
    }
    // Matches on the stand index alone and does not ask whether the spot is active, unlike
    // GetProgressableObjective. A caller that wants to send a client there has to check that
    // itself.
    for (IProgressableObjective* objective : section->ProgressableObjectives()) {
        if (objective->StandIndex() == standIndex) {
            return objective;
        }
    }
    return nullptr;
}

// Evens out the queues by moving waiting clients, one per attempt, from the longest queue to the
// shortest. The client being served and clients already moved in this call stay where they are.
void SectionsController::ShuffleClientsInQueues(IProgressableSection* section) {
    if (section == nullptr) {
        return;
    }
    // The average is cut down to a whole number and limits the moves: 2.7 allows two, and anything
    // below 1 allows none.
    const auto attempts = static_cast<int>(section->AvgProgressablesQueue());
    std::vector<const IQueueClient*> moved;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The order is requested again on each attempt, because the previous move may have changed
        // which queue is longest. The code relies on ascending order, with the emptiest spot in
        // front and the busiest at the back.
        const auto ordered = section->ProgressableObjectivesOrderByClientsCount();
        // With equal ends there is only one spot to choose from, and moving a client from it to
        // itself would be pointless.
        if (ordered.empty() || ordered.front() == ordered.back()) {
            continue;
        }
        IProgressableObjective* busiest = ordered.back();
        IProgressableObjective* emptiest = ordered.front();
        IQueueClient* client = nullptr;
        // The search runs from the tail, so the clients who joined last are moved first and those
        // near the front keep their places.
        for (int i = busiest->ClientsCount() - 1; i >= 0 && client == nullptr; --i) {
            IQueueClient* candidate = busiest->QueueClientAt(i);
            if (candidate != nullptr && candidate != busiest->CurrentAgent() &&
                !candidate->IsBeingServed() &&
                std::find(moved.begin(), moved.end(), candidate) == moved.end()) {
                client = candidate;
            }
        }
        if (client == nullptr) {
            continue;
        }
        // Remembering the client stops a later attempt from moving the same one again once its new
        // queue has become the longest.
        moved.push_back(client);
        // The old target is released before the new one is assigned; the reverse order would leave
        // the reset acting on the new spot.
        client->ResetProgressableTarget();
        client->SetProgressableObjective(emptiest, true);
    }
}

// ---- operations ------------------------------------------------------------------------------

void SectionsController::BuySection(SectionBase* section) {
    if (section == nullptr) {
        return;
    }
    if (section->IsBought()) {
        platform::log::Warning("Section '{}' is already bought", section->gameObject().name());
        return;
    }
    section->Buy();
    AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType::SectionBought,
                                         std::string(Data::SectionTypeName(section->Type())));
    EventsController::TriggerEvent(SectionsControllerEvent::SectionBought, section);
}

// The upgrade operations check neither the price nor the maximum level themselves. Callers can use
// the price and HasMax functions for that before calling.
void SectionsController::UpgradeProfitsLevel(IProfitableSection* section) {
    if (section == nullptr) {
        return;
    }
    section->UpgradeProfitLevel();
    EventsController::TriggerEvent(SectionsControllerEvent::SectionUpgraded, AsSection(section));
    EventsController::TriggerEvent(SectionsControllerEvent::SectionProfitUpgraded,
                                   AsSection(section));
}

void SectionsController::UpgradeStandsLevel(IStandSection* section) {
    if (section == nullptr) {
        return;
    }
    section->UpgradeStandsLevel();
    // Clients are redistributed after the level has risen, so that the new stand can take part,
    // and before the events are raised. For a section without service spots the cast gives null
    // and the shuffle returns at once.
    ShuffleClientsInQueues(dynamic_cast<IProgressableSection*>(section));
    EventsController::TriggerEvent(SectionsControllerEvent::SectionUpgraded, AsSection(section));
    EventsController::TriggerEvent(SectionsControllerEvent::SectionStandsUpgraded,
                                   AsSection(section));
}

void SectionsController::UpgradeProcessingLevel(IUniteProgressableSection* section) {
    if (section == nullptr) {
        return;
    }
    section->UpgradeProcessingLevel();
    // Processing upgrades raise the specific event before the general one, while profit and stands
    // upgrades do the opposite. A listener to both should not depend on one fixed order.
    EventsController::TriggerEvent(SectionsControllerEvent::SectionProcessingUpgraded,
                                   AsSection(section));
    EventsController::TriggerEvent(SectionsControllerEvent::SectionUpgraded, AsSection(section));
}

void SectionsController::UpgradeProcessingLevel(ISeparateProgressableSection* section,
                                                int standIndex) {
    if (section == nullptr) {
        return;
    }
    section->UpgradeProcessingLevel(standIndex);
    EventsController::TriggerEvent(SectionsControllerEvent::SectionProcessingUpgraded,
                                   AsSection(section));
    EventsController::TriggerEvent(SectionsControllerEvent::SectionUpgraded, AsSection(section));
}

void SectionsController::UpgradeLiftsQueueLevel(SectionLifts* lifts) {
    if (lifts == nullptr) {
        return;
    }
    lifts->UpgradeQueueLevel();
    // The cast fixes the payload's type. std::any_cast matches exact types, so a payload stored as
    // a SectionLifts pointer could not be read back as a SectionBase pointer.
    EventsController::TriggerEvent(SectionsControllerEvent::SectionUpgraded,
                                   static_cast<SectionBase*>(lifts));
    EventsController::TriggerEvent(SectionsControllerEvent::LiftsQueueLevelUpgraded,
                                   static_cast<SectionBase*>(lifts));
}

// The field is set before the event because the event carries no section; listeners have to read
// the selection from the controller. Null is accepted, and the event is raised even when the
// selection stays the same.
void SectionsController::ChangeCurrentSelectedSection(SectionBase* section) {
    currentSelectedSection_ = section;
    EventsController::TriggerEvent(SectionsControllerEvent::CurrentSelectedSectionChanged);
}

void SectionsController::ResetSections() {
    for (SectionBase* section : sections_) {
        section->ResetSection();
    }
}

// ---- bus -------------------------------------------------------------------------------------

void SectionsController::Awake() {
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &SectionsController::OnEverythingLoaded);
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &SectionsController::OnPrepareSaveData);
    EventsController::RegisterListener(RaycastInputControllerEvent::SectionClicked, this,
                                       &SectionsController::OnSectionClicked);
}

// Mirrors Awake one for one. A listener added there needs its counterpart here, or the bus would
// keep a registration for a destroyed object.
void SectionsController::OnDestroy() {
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &SectionsController::OnEverythingLoaded);
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &SectionsController::OnPrepareSaveData);
    EventsController::UnregisterListener(RaycastInputControllerEvent::SectionClicked, this,
                                         &SectionsController::OnSectionClicked);
}

void SectionsController::OnEverythingLoaded() {
    // Restoring must precede building, because the next step chooses what to build from each
    // section's bought state. SectionsLoaded comes last, when the registry and the models are
    // ready for listeners.
    RestoreSections();
    CreateSectionLevels();
    EventsController::TriggerEvent(SectionsControllerEvent::SectionsLoaded);
}

void SectionsController::RestoreSections() {
    // Emptying the registry first keeps a second load from entering sections twice.
    sections_.clear();
    for (SectionBase* section : engine().FindObjectsByType<SectionBase>()) {
        // Sections without data are dropped here so that the rest of the class can use Data() on
        // registry members without a null test, as model creation and saving do.
        if (section->Data() == nullptr) {
            platform::log::Error("Section '{}' has no data and is left out of the resort",
                                 section->gameObject().name());
            continue;
        }
        sections_.push_back(section);
    }
    const SaveController* save = SaveController::Instance();
    // Without a save controller the registry is already filled, and the sections go on with their
    // starting values.
    if (save == nullptr) {
        return;
    }
    for (SectionBase* section : sections_) {
        // The class of the section decides which record type is read. OnPrepareSaveData holds the
        // same chain for writing, so a new kind of section needs a branch in both, with the same
        // record type.
        if (auto* universal = dynamic_cast<SectionUniversal*>(section)) {
            RestoreRecord<Components::SectionUniversalSaveData>(*save, *universal);
        } else if (auto* entrance = dynamic_cast<SectionParkEntrance*>(section)) {
            RestoreRecord<Components::SectionParkEntranceSaveData>(*save, *entrance);
        } else if (auto* lifts = dynamic_cast<SectionLifts*>(section)) {
            RestoreRecord<Components::SectionToiToiSaveData>(*save, *lifts);
        }
    }
}

void SectionsController::CreateSectionLevels() {
    for (SectionBase* section : sections_) {
        // A section owned from the start goes through the normal purchase once, including
        // analytics and the SectionBought event, which is therefore raised before SectionsLoaded.
        // After a load that restores it as bought, it falls to the last branch and only gets its
        // model, so the purchase is not reported again.
        if (section->Data()->isBoughtOnStart && !section->IsBought()) {
            BuySection(section);
        } else if (!section->IsBought()) {
            section->CreateNotBoughtObject();
        } else {
            section->CreateLevelModel();
        }
    }
}

// Writes the records into the save controller when it announces a save. Sections not yet bought
// are written as well, with the bought state inside the record.
void SectionsController::OnPrepareSaveData() {
    SaveController* save = SaveController::Instance();
    if (save == nullptr) {
        return;
    }
    for (SectionBase* section : sections_) {
        if (const auto* universal = dynamic_cast<const SectionUniversal*>(section)) {
            StoreRecord<Components::SectionUniversalSaveData>(*save, *universal);
        } else if (const auto* entrance = dynamic_cast<const SectionParkEntrance*>(section)) {
            StoreRecord<Components::SectionParkEntranceSaveData>(*save, *entrance);
        } else if (const auto* lifts = dynamic_cast<const SectionLifts*>(section)) {
            StoreRecord<Components::SectionToiToiSaveData>(*save, *lifts);
        }
    }
}

void SectionsController::OnSectionClicked(const std::any& payload) {
    // Given a pointer, any_cast answers null on a payload of another type instead of throwing. The
    // second test covers a payload of the right type that holds a null section, so a click never
    // clears the selection.
    if (SectionBase* const* section = std::any_cast<SectionBase*>(&payload);
        section != nullptr && *section != nullptr) {
        ChangeCurrentSelectedSection(*section);
    }
}

}  // namespace Brimvale::Controllers::Gameplay
