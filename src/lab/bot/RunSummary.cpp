/*
 * Boils a finished RunRecord down to a handful of figures, without changing the record. One pass
 * over the purchases gives the attraction times and gaps of the first resort, the resort changes
 * give the move times, and the samples are searched for the rates at fixed minutes. Figures the
 * run never reached stay empty.
 */
#include "lab/bot/RunSummary.h"

#include <algorithm>

namespace Brimvale::Bot {
namespace {

// The recorder samples at the first frame after each ten-second mark; the engine's clock may
// land a hair before a mark after summing many frames.
constexpr double kSampleSlack = 1;
constexpr double kClockSlack = 0.01;

}  // namespace

RunSummary::IncomeShare RunSummary::IncomeShare::Of(const RunRecord::Income& income) {
    // Leaves all three shares empty when there is no positive total to divide by.
    if (income.total <= 0) {
        return {};
    }
    return {income.sections / income.total, income.lights / income.total,
            income.quests / income.total};
}

RunSummary RunSummary::Of(const RunRecord& record) {
    RunSummary summary;
    const int firstResort = record.samples.empty() ? 1 : record.samples.front().resort;
    for (const RunRecord::Purchase& purchase : record.purchases) {
        if (!purchase.attraction || purchase.resort != firstResort) {
            continue;
        }
        if (!summary.firstAttraction) {
            summary.firstAttraction = purchase.time;
        }
        // Runs before the push below, so back() is still the previous attraction: purchases at 40,
        // 100 and 130 give gaps of 60 and 30, and 60 stays. A label without a space is kept whole,
        // because npos + 1 wraps to 0.
        if (!summary.attractions.empty()) {
            const double gap = purchase.time - summary.attractions.back().time;
            summary.longestAttractionGap = std::max(summary.longestAttractionGap.value_or(0), gap);
        }
        // "buy <Section>"
        summary.attractions.push_back(
            {purchase.what.substr(purchase.what.find(' ') + 1), purchase.time});
    }
    summary.allAttractions = record.allAttractionsOwned;
    if (!record.resortChanges.empty()) {
        summary.secondResort = record.resortChanges.front().time;
    }
    if (record.resortChanges.size() > 1) {
        summary.thirdResort = record.resortChanges[1].time;
    }
    summary.longestWait = record.longestWait.length;
    summary.longestWaitBeforeAllAttractions = record.longestWaitBeforeAllAttractions.length;
    for (size_t i = 0; i < moneyPerMinuteAt.size(); ++i) {
        // Minute 10 means 600 seconds, so the first sample from 599.99 to just under 601 is used.
        // The upper bound keeps a later sample from standing in for a missing one.
        const double at = moneyPerMinuteAt[i] * 60.0;
        for (const RunRecord::Sample& sample : record.samples) {
            if (sample.time >= at - kClockSlack && sample.time < at + kSampleSlack) {
                summary.moneyPerMinute[i] = sample.earningsPerMinute;
                break;
            }
        }
    }
    // Three quests in 1800 seconds give 3 / 0.5 = 6 an hour.
    if (record.endTime > 0) {
        summary.questsPerHour = static_cast<double>(record.questsClaimed) / (record.endTime / 3600);
    }
    summary.incomeShare = IncomeShare::Of(record.income);
    // A run that never moved spent all its time in the first resort, so its whole income counts.
    summary.firstResortIncomeShare = IncomeShare::Of(
        record.resortChanges.empty() ? record.income : record.resortChanges.front().incomeBefore);
    return summary;
}

}  // namespace Brimvale::Bot
