#include "core/EventsController.h"

#include <unordered_map>

#include "platform/log/Log.h"

namespace Brimvale {

namespace {

struct Registry {
    std::vector<DataEvent> dataEvents;
    std::unordered_map<EventKey, std::size_t, EventKeyHash> indexByKey;
    // Listener snapshots of the raises in progress, innermost last; reused so that a raise
    // does not allocate once the game has warmed up.
    std::vector<EventListener> snapshots;
};

// Never destroyed: components may unregister from their destructors during shutdown.
Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

DataEvent* FindRecord(Registry& registry, const EventKey& key) {
    const auto found = registry.indexByKey.find(key);
    return found != registry.indexByKey.end() ? &registry.dataEvents[found->second] : nullptr;
}

// Drops the raise's snapshot however the raise ends.
class SnapshotScope {
public:
    SnapshotScope(std::vector<EventListener>& snapshots, std::size_t begin)
        : snapshots_(snapshots), begin_(begin) {}
    ~SnapshotScope() {
        snapshots_.erase(snapshots_.begin() + static_cast<std::ptrdiff_t>(begin_),
                         snapshots_.end());
    }
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;

private:
    std::vector<EventListener>& snapshots_;
    std::size_t begin_;
};

}  // namespace

const std::vector<DataEvent>& EventsController::DataEvents() {
    return TheRegistry().dataEvents;
}

void EventsController::Reset() {
    Registry& registry = TheRegistry();
    registry.dataEvents.clear();
    registry.indexByKey.clear();
}

void EventsController::ReportUnnamedValue(std::string_view operation, std::string_view enumeration,
                                          int value) {
    platform::log::Error("EventsController.{}: {} has no member with value {}; ignored", operation,
                         enumeration, value);
}

const DataEvent* EventsController::Find(const EventKey& key) {
    return FindRecord(TheRegistry(), key);
}

void EventsController::Register(const EventKey& key, const EventListener& listener) {
    if (listener.Receiver() == nullptr) {
        platform::log::Error(
            "EventsController.RegisterListener: {} listener without a receiver; "
            "ignored",
            key.Id());
        return;
    }
    Registry& registry = TheRegistry();
    DataEvent* record = FindRecord(registry, key);
    if (record == nullptr) {
        registry.indexByKey.emplace(key, registry.dataEvents.size());
        record = &registry.dataEvents.emplace_back(key);
    }
    record->AddEventListener(listener);
}

void EventsController::Unregister(const EventKey& key, const EventListener& listener) {
    if (DataEvent* record = FindRecord(TheRegistry(), key)) {
        record->RemoveEventListener(listener);
    }
}

void EventsController::Trigger(const EventKey& key, const std::any& payload) {
    Registry& registry = TheRegistry();
    DataEvent* record = FindRecord(registry, key);
    if (record == nullptr) {
        return;
    }
    std::vector<EventListener>& snapshots = registry.snapshots;
    const std::size_t begin = snapshots.size();
    const std::vector<EventListener>& listeners = record->Listeners();
    snapshots.insert(snapshots.end(), listeners.begin(), listeners.end());
    const std::size_t end = snapshots.size();
    SnapshotScope scope(snapshots, begin);
    record->SetData(payload);
    // Handlers may register, unregister and raise: the record and the snapshot storage can move,
    // so each listener is read by index and copied before its call.
    for (std::size_t i = begin; i < end; ++i) {
        const EventListener listener = snapshots[i];
        listener.Invoke(payload, key);
    }
}

}  // namespace Brimvale
