#pragma once
// The game's broadcast channel: listeners register per event key, raisers trigger with an
// optional payload. Main thread only; dispatch is synchronous and re-entrant.

#include <any>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DataEvent.h"
#include "core/EventKey.h"

namespace Brimvale {

class EventsController {
public:
    EventsController() = delete;

    // Appends the listener to the event's list, creating the event's record on first use.
    template <EventEnum E, class R, class M>
    static void RegisterListener(E event, R* receiver, M method) {
        if (const auto key = KeyFor(event, "RegisterListener")) {
            Register(*key, EventListener::Bind(receiver, method));
        }
    }

    // Removes the last registration of exactly this (receiver, method); harmless when absent.
    template <EventEnum E, class R, class M>
    static void UnregisterListener(E event, R* receiver, M method) {
        if (const auto key = KeyFor(event, "UnregisterListener")) {
            Unregister(*key, EventListener::Bind(receiver, method));
        }
    }

    // Registers the pair when `listening`, unregisters it otherwise: one list of a component's
    // events serves both the way in and the way out.
    template <EventEnum E, class R, class M>
    static void SetListener(bool listening, E event, R* receiver, M method) {
        if (listening) {
            RegisterListener(event, receiver, method);
        } else {
            UnregisterListener(event, receiver, method);
        }
    }

    // Calls the listeners registered at the moment of the raise, in registration order. An
    // exception from a handler ends the raise and reaches the caller.
    template <EventEnum E>
    static void TriggerEvent(E event) {
        if (const auto key = KeyFor(event, "TriggerEvent")) {
            Trigger(*key, std::any{});
        }
    }

    template <EventEnum E, class T>
    static void TriggerEvent(E event, T&& payload) {
        using Payload = std::decay_t<T>;
        static_assert(std::is_copy_constructible_v<Payload>, "event payloads are copyable values");
        if (const auto key = KeyFor(event, "TriggerEvent")) {
            if constexpr (std::is_same_v<Payload, std::any>) {
                Trigger(*key, payload);
            } else {
                Trigger(*key, std::any(std::forward<T>(payload)));
            }
        }
    }

    // Records in the order their keys were first registered.
    static const std::vector<DataEvent>& DataEvents();

    // Test hooks. Reset forgets every record; tests call it between cases.
    static void Reset();
    template <EventEnum E>
    static std::size_t ListenerCount(E event) {
        const auto key = EventKey::Of(event);
        const DataEvent* record = key ? Find(*key) : nullptr;
        return record != nullptr ? record->Listeners().size() : 0;
    }
    // The record's Data, or null when the event has no record.
    template <EventEnum E>
    static const std::any* LastPayload(E event) {
        const auto key = EventKey::Of(event);
        const DataEvent* record = key ? Find(*key) : nullptr;
        return record != nullptr ? &record->Data() : nullptr;
    }

private:
    template <EventEnum E>
    static std::optional<EventKey> KeyFor(E event, std::string_view operation) {
        auto key = EventKey::Of(event);
        if (!key) {
            ReportUnnamedValue(operation, EventEnumTraits<E>::FullName(), static_cast<int>(event));
        }
        return key;
    }

    static void ReportUnnamedValue(std::string_view operation, std::string_view enumeration,
                                   int value);
    static const DataEvent* Find(const EventKey& key);
    static void Register(const EventKey& key, const EventListener& listener);
    static void Unregister(const EventKey& key, const EventListener& listener);
    static void Trigger(const EventKey& key, const std::any& payload);
};

}  // namespace Brimvale
