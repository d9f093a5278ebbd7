/*
 * Keeps the game's clock, counts play days and runs per day, and drives the one-second tick.
 * `RestoreSession` reads the saved values, works out the time away and fixes a base date together
 * with the app's running time at that moment; every later date is that base plus the running time
 * since. `Update` calls the tick listeners and looks for a change of day, while
 * `OnPrepareSaveData` writes back what the next run needs. Restoring has to come before saving,
 * which `restored_` enforces. The tick list tolerates listeners that add or remove entries during
 * a tick.
 */
#include "core/TimeController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/TimeControllerEvent.h"
#include "core/TimeUtil.h"
#include "platform/log/Log.h"

namespace Brimvale::Controllers::Project {

using Utils::TimeUtil;

// ---- the tick listeners ----------------------------------------------------------------------

TickListeners::Token TickListeners::Add(std::function<void()> callback) {
    // Callback entries are numbered from 1. Token 0 marks entries registered as a receiver and
    // method, which lets the two kinds share one list.
    Entry entry;
    entry.token = nextToken_++;
    entry.call = std::move(callback);
    entries_.push_back(std::move(entry));
    return entries_.back().token;
}

void TickListeners::Remove(Token token) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
        // Token 0 must never match here, or it would remove a member-function listener that has no
        // token of its own.
        if (!entries_[i].removed && entries_[i].token == token && token != 0) {
            RemoveAt(i);
            return;
        }
    }
}

void TickListeners::RemoveMatching(const Entry& identity) {
    // Walks from the back, so when the same pair was added twice the newest registration goes and
    // the older one keeps its place in the call order.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const Entry& entry = entries_[i];
        if (!entry.removed && entry.token == 0 && entry.receiver == identity.receiver &&
            entry.method == identity.method) {
            RemoveAt(i);
            return;
        }
    }
}

void TickListeners::RemoveAt(std::size_t index) {
    if (invoking_ > 0) {
        // The running tick walks the list by position; the entry goes once it has finished.
        entries_[index].removed = true;
        hasRemoved_ = true;
    } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::size_t TickListeners::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.removed; }));
}

void TickListeners::Invoke() {
    ++invoking_;
    // Fixed before the first call, so entries appended by a listener wait for the next tick.
    // Indexes below it stay valid because `RemoveAt` only flags entries while `invoking_` is above
    // zero.
    const std::size_t count = entries_.size();
    try {
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) {
                continue;
            }
            // A copy: the listener may add to the list, which can move the entries.
            const std::function<void()> call = entries_[i].call;
            call();
        }
    } catch (...) {
        // Without this decrement one throwing listener would leave the list marked as running, and
        // removed entries would never be erased. Entries already flagged stay in the list,
        // skipped, until a later tick completes.
        --invoking_;
        throw;
    }
    // Only the outermost call erases: if a listener calls `Invoke` again, the outer loop is still
    // walking by position.
    if (--invoking_ == 0 && hasRemoved_) {
        std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
        hasRemoved_ = false;
    }
}

// ---- the clock -------------------------------------------------------------------------------

void TimeController::OnEnable() {
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &TimeController::OnPrepareSaveData);
}

void TimeController::OnDisable() {
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &TimeController::OnPrepareSaveData);
}

void TimeController::Start() {
    RestoreSession();
}

void TimeController::RestoreSession() {
    SaveController* save = SaveController::Instance();
    bool hasSavedDate = false;
    if (save != nullptr) {
        TryGetRecord(*save, currentDaySessionCountKey, currentDaySessionCount_);
        hasSavedDate = TryGetRecord(*save, savedGameDateTimeKey, savedGameDateTime_);
        TryGetRecord(*save, savedDeviceElapsedTimeKey, savedDeviceElapsedTime_);
        TryGetRecord(*save, playtimeDayKey, playtimeDay_);
    }
    // The limit of one below the maximum leaves room for the increment below and for the one in
    // `UpdateNewDay`.
    constexpr std::int32_t kMostCount = std::numeric_limits<std::int32_t>::max() - 1;
    currentDaySessionCount_ =
        RestoredInRange(currentDaySessionCountKey, currentDaySessionCount_, 0, kMostCount);
    playtimeDay_ = RestoredInRange(playtimeDayKey, playtimeDay_, 0, kMostCount);
    savedDeviceElapsedTime_ = RestoredInRange(savedDeviceElapsedTimeKey, savedDeviceElapsedTime_,
                                              0.0, std::numeric_limits<double>::max());
    // Counts this run as another one on the same day, such as 3 becoming 4. If the day has
    // changed, `UpdateNewDay` replaces the result with 1.
    currentDaySessionCount_ += 1;

    const platform::DateTime localNow =
        platform::DateTime::FromLocalUnix(engine().clocks().WallUnixSeconds());
    // Belongs with `gameDateTimeNow_`: `GameDateTimeNow` adds the running time since this reading,
    // so the two must be set together.
    gameDateTimeRealtime_ = engine().realtimeSinceStartup();
    timeSinceLastSession_ = 0;
    const auto savedDate =
        hasSavedDate ? platform::DateTime::ParseInvariant(savedGameDateTime_) : std::nullopt;
    if (!hasSavedDate) {
        gameDateTimeNow_ = localNow;
    } else if (!savedDate) {
        // Counting from a date we cannot read would invent years of time away.
        platform::log::Error("The saved game date \"{}\" cannot be read; the clock starts afresh",
                             savedGameDateTime_);
        gameDateTimeNow_ = localNow;
    } else {
        const auto elapsed =
            static_cast<float>(TimeUtil::GetDeviceElapsedTime() - savedDeviceElapsedTime_);
        // With 5000 s saved and 8600 s on the boot clock now, 3600 s have passed and are added to
        // the saved date. With only 200 s on the clock the difference is -4800, so the wall clock
        // decides instead. A difference of exactly 0 also takes that path.
        if (elapsed > 0 && std::isfinite(elapsed)) {
            timeSinceLastSession_ = elapsed;
            gameDateTimeNow_ = savedDate->AddSeconds(elapsed);
        } else {
            // The device restarted since the save: only the wall clock is left to ask.
            const auto away = static_cast<float>(localNow.SecondsSince(*savedDate));
            gameDateTimeNow_ = localNow;
            if (away < 0) {
                // Negative time away would lengthen every running timer.
                platform::log::Warning(
                    "The device clock reads {} s before the last save ({}); the time away counts "
                    "as 0",
                    -away, savedGameDateTime_);
            } else {
                timeSinceLastSession_ = away;
            }
        }
    }

    // Without a stored day, today's is used, so `IsNewDay` is false and a first run stays on play
    // day 0.
    std::int32_t prevPlaytimeDay = 0;
    prevPlaytimeDay_ = save != nullptr && TryGetRecord(*save, prevPlaytimeDayKey, prevPlaytimeDay)
                           ? RestoredInRange(prevPlaytimeDayKey, prevPlaytimeDay, 1, 366)
                           : gameDateTimeNow_.DayOfYear();
    // Set before the events below, so a save prepared by one of their listeners already stores the
    // restored values.
    restored_ = true;
    if (IsNewDay()) {
        UpdateNewDay();
    }
    // Sent after the day check, so listeners find the day and session counts up to date.
    EventsController::TriggerEvent(TimeControllerEvent::TimeSinceLastSessionChanged,
                                   timeSinceLastSession_);
}

void TimeController::Update() {
    const float deltaTime = engine().time().deltaTime;
    timeProgress1s_ += deltaTime;
    // Gives at most one tick per frame and restarts from 0: a frame of 5 s calls the listeners
    // once. Listeners that need exact durations should read the clock rather than count ticks.
    if (timeProgress1s_ > 1) {
        timeInterval1s_.Invoke();
        timeProgress1s_ = 0;
    }
    timeProgress10s_ += deltaTime;
    if (timeProgress10s_ > 10 && IsNewDay()) {
        UpdateNewDay();
        timeProgress10s_ = 0;
    }
}

void TimeController::OnApplicationPause(bool paused) {
    if (paused) {
        // The moment of leaving, also when the save that goes with it is not allowed.
        savedRealtimeSinceStartup_ = engine().realtimeSinceStartup();
        return;
    }
    timeSinceLastPause_ =
        static_cast<float>(engine().realtimeSinceStartup() - savedRealtimeSinceStartup_);
    EventsController::TriggerEvent(TimeControllerEvent::TimeSinceLastPauseChanged,
                                   timeSinceLastPause_);
}

bool TimeController::IsNewDay() const {
    // Tests for a different day rather than a later one, so the step from day 365 to day 1 at New
    // Year counts too.
    return GameDateTimeNow().DayOfYear() != prevPlaytimeDay_;
}

void TimeController::UpdateNewDay() {
    // Adds one however long the gap was: returning after five days moves play day 3 to 4, since
    // only days played are counted.
    playtimeDay_ += 1;
    prevPlaytimeDay_ = GameDateTimeNow().DayOfYear();
    currentDaySessionCount_ = 1;
    EventsController::TriggerEvent(TimeControllerEvent::PlaytimeDayChanged, playtimeDay_);
}

platform::DateTime TimeController::GameDateTimeNow() const {
    // Derived afresh on each call instead of summed per frame, so no error builds up. A base of
    // 10:00:00 set at running time 5 s reads 10:01:00 at 65 s.
    return gameDateTimeNow_.AddSeconds(engine().realtimeSinceStartup() - gameDateTimeRealtime_);
}

std::string TimeController::GameDateTimeNowInvariantCulture(double addSeconds) const {
    return GameDateTimeNow().AddSeconds(addSeconds).ToInvariantString();
}

void TimeController::SetTimeScale(float scale) {
    engine().SetTimeScale(scale);
}

void TimeController::ResetTimeScale() {
    SetTimeScale(1);
}

void TimeController::OnPrepareSaveData() {
    SaveController* save = SaveController::Instance();
    // The listener is registered in `OnEnable`, before `Start` restores anything. A save in
    // between would otherwise overwrite the stored progress with the initial zeros.
    if (save == nullptr || !restored_) {
        return;
    }
    savedRealtimeSinceStartup_ = engine().realtimeSinceStartup();
    // The date and the boot clock reading have to describe the same moment, because
    // `RestoreSession` adds the boot clock's advance to this date.
    savedGameDateTime_ = GameDateTimeNowInvariantCulture(0);
    savedDeviceElapsedTime_ = TimeUtil::GetDeviceElapsedTime();
    save->SetData(currentDaySessionCountKey, nlohmann::ordered_json(currentDaySessionCount_));
    save->SetData(savedGameDateTimeKey, nlohmann::ordered_json(savedGameDateTime_));
    save->SetData(savedDeviceElapsedTimeKey, nlohmann::ordered_json(savedDeviceElapsedTime_));
    save->SetData(playtimeDayKey, nlohmann::ordered_json(playtimeDay_));
    save->SetData(prevPlaytimeDayKey, nlohmann::ordered_json(prevPlaytimeDay_));
}

}  // namespace Brimvale::Controllers::Project
