/*
 * Turns a finished run into one JSON document and writes it to disk. ReportJson copies the
 * record's lists into arrays entry by entry and nests SummaryJson, which it feeds with a summary
 * computed from the same record. Write dumps the result as text and hands it to AtomicFile. Keys
 * come out in the order they are listed here, because ordered_json keeps insertion order. Times
 * are rounded by Seconds, except the requested length, while money amounts are written unrounded.
 */
#include "lab/bot/ReportJsonWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "lab/bot/RunRecord.h"
#include "lab/bot/RunSummary.h"
#include "platform/store/AtomicFile.h"

namespace Brimvale::Bot {
namespace {

using nlohmann::ordered_json;

// Game times to the millisecond: summing frames leaves noise in the last digits.
double Seconds(double time) {
    // For example 12.34567 gives 12346 after rounding and 12.346 after the division.
    return std::round(time * 1000.0) / 1000.0;
}

// A default-built ordered_json is null, so a moment that never came is written as null and its key
// is still present.
ordered_json SecondsOrNull(const std::optional<double>& time) {
    return time ? ordered_json(Seconds(*time)) : ordered_json();
}

// Leaves the value unrounded, unlike SecondsOrNull; it serves for money and shares, not times.
ordered_json OrNull(const std::optional<double>& value) {
    return value ? ordered_json(*value) : ordered_json();
}

ordered_json ShareJson(const RunSummary::IncomeShare& share) {
    return {{"sections", OrNull(share.sections)},
            {"lights", OrNull(share.lights)},
            {"quests", OrNull(share.quests)}};
}

// Used for the samples, the resort changes and the run's total, so a key changed here changes in
// all three places.
ordered_json IncomeJson(const RunRecord::Income& income) {
    return {{"total", income.total},
            {"sections", income.sections},
            {"lights", income.lights},
            {"quests", income.quests}};
}

}  // namespace

ordered_json ReportJsonWriter::SummaryJson(const RunSummary& summary) {
    ordered_json perMinute = ordered_json::object();
    for (size_t i = 0; i < RunSummary::moneyPerMinuteAt.size(); ++i) {
        // The mark's number as text is the key. Index i ties a mark to its reading, so the two
        // lists must stay in step.
        perMinute[std::to_string(RunSummary::moneyPerMinuteAt[i])] =
            OrNull(summary.moneyPerMinute[i]);
    }
    ordered_json attractions = ordered_json::array();
    for (const RunSummary::AttractionTime& attraction : summary.attractions) {
        attractions.push_back(
            {{"section", attraction.section}, {"time", Seconds(attraction.time)}});
    }
    // A braced list of pairs that each begin with a string becomes a JSON object. Quests per hour
    // are kept to two decimals: 7.128 is written as 7.13.
    return {{"firstAttraction", SecondsOrNull(summary.firstAttraction)},
            {"allAttractions", SecondsOrNull(summary.allAttractions)},
            {"secondResort", SecondsOrNull(summary.secondResort)},
            {"thirdResort", SecondsOrNull(summary.thirdResort)},
            {"longestWait", Seconds(summary.longestWait)},
            {"longestWaitBeforeAllAttractions", Seconds(summary.longestWaitBeforeAllAttractions)},
            {"moneyPerMinute", std::move(perMinute)},
            {"attractions", std::move(attractions)},
            {"longestAttractionGap", SecondsOrNull(summary.longestAttractionGap)},
            {"questsPerHour", std::round(summary.questsPerHour * 100.0) / 100.0},
            {"incomeShare", ShareJson(summary.incomeShare)},
            {"firstResortIncomeShare", ShareJson(summary.firstResortIncomeShare)}};
}

ordered_json ReportJsonWriter::ReportJson(const RunRecord& record) {
    ordered_json series = ordered_json::array();
    for (const RunRecord::Sample& sample : record.samples) {
        series.push_back({{"time", Seconds(sample.time)},
                          {"money", sample.money},
                          {"totalEarned", sample.totalEarned},
                          {"earningsPerMinute", sample.earningsPerMinute},
                          {"shownEarningsPerMinute", sample.shownEarningsPerMinute},
                          {"clientsActive", sample.clientsActive},
                          {"clientsServed", sample.clientsServed},
                          {"demonsBusy", sample.demonsBusy},
                          {"resort", sample.resort},
                          {"income", IncomeJson(sample.income)}});
    }
    ordered_json purchases = ordered_json::array();
    // The attraction flag is not written; a reader finds the attractions in the summary.
    for (const RunRecord::Purchase& purchase : record.purchases) {
        purchases.push_back({{"time", Seconds(purchase.time)},
                             {"what", purchase.what},
                             {"price", purchase.price},
                             {"gain", purchase.gainPerSecond},
                             {"resort", purchase.resort}});
    }
    ordered_json changes = ordered_json::array();
    for (const RunRecord::ResortChange& change : record.resortChanges) {
        changes.push_back({{"time", Seconds(change.time)},
                           {"from", change.from},
                           {"to", change.to},
                           {"incomeBefore", IncomeJson(change.incomeBefore)}});
    }
    ordered_json claims = ordered_json::array();
    for (const RunRecord::QuestClaim& claim : record.questClaims) {
        claims.push_back({{"time", Seconds(claim.time)},
                          {"quest", claim.quest},
                          {"money", claim.money},
                          {"diamonds", claim.diamonds},
                          {"resort", claim.resort}});
    }
    // The type is named in the return because a lambda cannot deduce one from a bare braced list.
    auto wait = [](const RunRecord::Wait& stretch) {
        return ordered_json{{"start", Seconds(stretch.start)},
                            {"seconds", Seconds(stretch.length)}};
    };
    // The key "seconds" holds the length asked for and "endTime" the moment the run got to, so the
    // two may differ. The arrays are moved in to spare a copy of a long series.
    return {{"strategy", record.strategy},
            {"seconds", record.requestedSeconds},
            {"startGameTime", Seconds(record.startGameTime)},
            {"endTime", Seconds(record.endTime)},
            {"summary", SummaryJson(RunSummary::Of(record))},
            {"series", std::move(series)},
            {"purchases", std::move(purchases)},
            {"resortChanges", std::move(changes)},
            {"longestWait", wait(record.longestWait)},
            {"longestWaitBeforeAllAttractions", wait(record.longestWaitBeforeAllAttractions)},
            {"income", IncomeJson(record.income)},
            {"lightsRepaired", record.lightsRepaired},
            {"questsClaimed", record.questsClaimed},
            {"questClaims", std::move(claims)},
            {"questsDiamonds", record.questsDiamonds}};
}

bool ReportJsonWriter::Write(const RunRecord& record, const std::filesystem::path& path,
                             std::string* error) {
    // An indent of one space puts each entry on a line of its own. dump takes strings as UTF-8 and
    // throws on other bytes, so such a failure does not come back through error.
    const std::string text = ReportJson(record).dump(1) + "\n";
    return platform::AtomicFile::WriteAtomically(path, text, error);
}

}  // namespace Brimvale::Bot
