#pragma once
// The client source of the test level: clients appear at the spawn point, queue at a stand of
// one section (the one with the fewest clients, or a chosen one), are served, walk to the exit
// and disappear. When the sections are loaded it raises the section to standsLevel stands, free
// of charge; the level is a developer tool and is never saved.
//
// Content ("TestClientsSpawner"): "clientTemplate" ("TestClient"), "spawnPoint", "exit" (object
// ids), "sectionType" (a SectionType name), "standsLevel" (0: as loaded), "spawnInterval"
// (seconds between two clients of one request, 0.5).

#include <string>
#include <vector>

#include "data/SectionType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ClientAgent;

class TestClientsSpawner : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    // One client now, sent to `standIndex` (any stand below 0); null, logged, when the template
    // or the section is missing.
    ClientAgent* SpawnClient(int standIndex = -1);
    // `count` clients, one every spawnInterval seconds, the first at once.
    void Spawn(int count, int standIndex = -1);

    // The clients spawned so far that still exist.
    std::vector<ClientAgent*> Clients() const;
    int SpawnedCount() const { return spawnedCount_; }
    Brimvale::Data::SectionType SectionType() const { return sectionType_; }
    void SetSpawnInterval(float seconds) { spawnInterval_ = seconds; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSectionsLoaded();
    platform::Routine SpawnOverTime(int count, int standIndex);

    std::string clientTemplate_ = "TestClient";
    platform::Transform* spawnPoint_ = nullptr;
    platform::Transform* exit_ = nullptr;
    Brimvale::Data::SectionType sectionType_ = Brimvale::Data::SectionType::Bricks;
    int standsLevel_ = 0;
    float spawnInterval_ = 0.5f;
    std::vector<platform::Ref<ClientAgent>> clients_;
    int spawnedCount_ = 0;
};
