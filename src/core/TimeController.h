#pragma once
// The session clock: time away since the last run and since the last trip to the background,
// play days and runs per day, the one-second tick and the game speed. Between runs it trusts
// the device's monotonic clock since boot, which the player cannot set, and falls back to the
// wall clock only after a device restart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ServiceSingleton.h"
#include "platform/time/DateTime.h"

namespace Brimvale::Controllers::Project {

// Parameterless listeners of a periodic tick. A listener is known by its (receiver, member
// function) pair or by the token returned for a plain callback. Listeners removed while the
// tick runs are not called; listeners added while it runs wait for the next tick.
class TickListeners {
public:
    using Token = std::uint64_t;

    template <class R, class C>
    void Add(R* receiver, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, R>, "the receiver has no such member function");
        C* target = receiver;
        Entry entry = Identify(target, method);
        entry.call = [target, method] { (target->*method)(); };
        entries_.push_back(std::move(entry));
    }
    // Removes the last registration of exactly this (receiver, method); harmless when absent.
    template <class R, class C>
    void Remove(R* receiver, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, R>, "the receiver has no such member function");
        C* target = receiver;
        RemoveMatching(Identify(target, method));
    }

    [[nodiscard]] Token Add(std::function<void()> callback);
    void Remove(Token token);

    std::size_t Count() const;
    // Calls the listeners present now, in the order they were added.
    void Invoke();

private:
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    struct Entry {
        const void* receiver = nullptr;
        std::array<unsigned char, kMethodSize> method{};
        Token token = 0;
        std::function<void()> call;
        bool removed = false;
    };

    template <class C>
    static Entry Identify(C* receiver, void (C::*method)()) {
        static_assert(sizeof(method) <= kMethodSize,
                      "member function pointer larger than expected");
        Entry entry;
        entry.receiver = receiver;
        std::memcpy(entry.method.data(), &method, sizeof(method));
        return entry;
    }
    void RemoveMatching(const Entry& identity);
    void RemoveAt(std::size_t index);

    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    int invoking_ = 0;
    bool hasRemoved_ = false;
};

class TimeController : public ServiceSingleton<TimeController> {
public:
    // Keys of the five saved values, stored as plain values beside the controllers' records.
    static constexpr const char* currentDaySessionCountKey = "currentDaySessionCount";
    static constexpr const char* savedGameDateTimeKey = "savedGameDateTime";
    static constexpr const char* savedDeviceElapsedTimeKey = "savedDeviceElapsedTime";
    static constexpr const char* playtimeDayKey = "playtimeDay";
    static constexpr const char* prevPlaytimeDayKey = "prevPlaytimeDay";

    // Seconds away before this run; 0 on a first run.
    float TimeSinceLastSession() const { return timeSinceLastSession_; }
    // Seconds away during the last background period.
    float TimeSinceLastPause() const { return timeSinceLastPause_; }
    // Distinct calendar days played, minus one.
    std::int32_t PlaytimeDay() const { return playtimeDay_; }
    std::int32_t CurrentDaySessionCount() const { return currentDaySessionCount_; }
    // The first run of the first day.
    bool IsFirstTimeInGame() const { return playtimeDay_ == 0 && currentDaySessionCount_ < 2; }

    // The game's date and time at this run's start plus the real time the app has run since,
    // background periods included.
    platform::DateTime GameDateTimeNow() const;
    // GameDateTimeNow() plus addSeconds as "MM/dd/yyyy HH:mm:ss".
    std::string GameDateTimeNowInvariantCulture(double addSeconds) const;

    TickListeners& TimeInterval_1s() { return timeInterval1s_; }

    // The factor by which game time runs faster than real time; 1 is normal.
    void SetTimeScale(float scale);
    void ResetTimeScale();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void RestoreSession();
    void UpdateNewDay();
    bool IsNewDay() const;
    void OnPrepareSaveData();

    float timeSinceLastSession_ = 0;
    float timeSinceLastPause_ = 0;
    std::int32_t playtimeDay_ = 0;
    std::int32_t prevPlaytimeDay_ = 0;
    std::int32_t currentDaySessionCount_ = 0;
    platform::DateTime gameDateTimeNow_;
    // The app's real running time when gameDateTimeNow_ was set; a reloaded game starts its
    // clock again without restarting the app.
    double gameDateTimeRealtime_ = 0;
    // Nothing is stored before the saved values have been read back.
    bool restored_ = false;
    double savedRealtimeSinceStartup_ = 0;
    std::string savedGameDateTime_;
    double savedDeviceElapsedTime_ = 0;
    float timeProgress1s_ = 0;
    float timeProgress10s_ = 0;
    TickListeners timeInterval1s_;
};

}  // namespace Brimvale::Controllers::Project
