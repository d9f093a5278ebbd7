// The map snapshot: agents drawn in their state's colour where they stand, the mesh and spots
// beneath them, a legend beside the map, and a PNG that names the picture's size.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "agents/AgentsTestWorld.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/demons/DemonAgent.h"
#include "lab/MapSnapshot.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "support/TempDir.h"

namespace agentstest {
namespace {

using Brimvale::ClientState;
using Brimvale::DemonState;
using Brimvale::MapSnapshot;
using Brimvale::Rgba;

// Converts the world point with the snapshot's own ToPixel, so a test can name places in world
// units. Nothing is clamped here, so pass a point that falls inside the picture.
Rgba PixelAt(const MapSnapshot& snapshot, const glm::vec3& world) {
    const glm::ivec2 p = snapshot.ToPixel(world);
    return snapshot.Image().At(p.x, p.y);
}

// Builds the number from four bytes, most significant first, as PNG stores its integers: 00 00 03
// 20 gives 3 * 256 + 32 = 800. The cast to unsigned char keeps a byte of 0x80 or more from being
// sign-extended into the higher bits. A string that is too short makes at() throw.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

TEST_F(AgentsTest, TheMapShowsEachAgentInItsStateColourWhereItStands) {
    auto& registry = LoadLevel();
    registry.UpgradeStandsLevel(&Stands());
    registry.UpgradeStandsLevel(&Stands());
    ProgressableObjective& held = Spot(2);
    // The very long action keeps the client in service while the other agents are set up, so it
    // still counts as Served when the snapshot is taken.
    held.SetActionBeforeStartUse(&AddAction("hold", 1000000));
    ClientAgent& served = AddClient(held.GetQueuePosition(0) + glm::vec3(0, 0, -1));
    served.SetProgressableObjective(&held, false);
    ASSERT_TRUE(RunUntil([&] { return held.IsBusy(served); }));
    ClientAgent& idle = AddClient({-10, 0, -20});
    ClientAgent& riding = AddClient({12, 0, -25});
    auto& boatObject = world().Create("Boat");
    boatObject.transform().SetPosition({20, 0, -40});
    // Belonging to a boat is enough for Riding. The client stays at (12, -25), away from the boat
    // at (20, -40), so each colour has a pixel of its own.
    riding.SetClientBoatAgent(&boatObject.AddComponent<BoatAgent>());

    auto& demonObject = world().Create("Demon");
    demonObject.AddComponent<platform::NavMeshAgent>();
    auto& demon = demonObject.AddComponent<DemonAgent>();
    demonObject.transform().SetPosition({0, 0, -35});
    demonObject.SetActive(true);
    // The link to a client is what the Following colour below rests on; the client itself still
    // counts as Idle with a demon attached.
    idle.SetClientDemonAgent(&demon);
    world().Frame();

    const MapSnapshot snapshot(engine(), 800);
    const auto& image = snapshot.Image();
    // The legend has a fixed width beside the map, so it is subtracted first: the 800 pixels apply
    // to the map alone.
    EXPECT_EQ(std::max(image.Width() - MapSnapshot::legendWidth, image.Height()), 800)
        << "the longer side of the map has the pixels asked for";
    EXPECT_EQ(PixelAt(snapshot, idle.transform().position()),
              MapSnapshot::ClientColour(ClientState::Idle));
    EXPECT_EQ(PixelAt(snapshot, served.transform().position()),
              MapSnapshot::ClientColour(ClientState::Served));
    EXPECT_EQ(PixelAt(snapshot, riding.transform().position()),
              MapSnapshot::ClientColour(ClientState::Riding));
    EXPECT_EQ(PixelAt(snapshot, demon.transform().position()),
              MapSnapshot::DemonColour(DemonState::Following));
    EXPECT_EQ(PixelAt(snapshot, {20, 0, -40}), MapSnapshot::boatColour);
    EXPECT_EQ(PixelAt(snapshot, {-20, 0, -40}), MapSnapshot::walkableColour)
        << "open ground shows the navigation mesh";
    // This point has to lie beyond the mesh and still inside the picture.
    EXPECT_EQ(PixelAt(snapshot, {0, 0, 31.2f}), MapSnapshot::backgroundColour)
        << "a margin lies around the mesh";
    // Reads the centre of the spot, so the served client's own mark must not cover it.
    EXPECT_EQ(PixelAt(snapshot, held.transform().position()), MapSnapshot::spotColour)
        << "a busy spot is filled";
    EXPECT_EQ(PixelAt(snapshot, Spot(0).transform().position()), MapSnapshot::walkableColour)
        << "a free spot is an outline";

    EXPECT_EQ(snapshot.ClientCount(ClientState::Idle), 1);
    EXPECT_EQ(snapshot.ClientCount(ClientState::Served), 1);
    EXPECT_EQ(snapshot.ClientCount(ClientState::Riding), 1);
    EXPECT_EQ(snapshot.ClientTotal(), 3);
    EXPECT_EQ(snapshot.DemonCount(DemonState::Following), 1);
    EXPECT_EQ(snapshot.BoatCount(), 1);

    // The legend panel carries the state swatches, to the right of the map.
    int swatches = 0;
    for (int y = 0; y < image.Height(); ++y) {
        // Reads one column, 19 pixels into the legend, over the full height, so the swatch may sit
        // in any row. No client here is Queueing, so the colour can't come from an agent on the
        // map. The count is of pixels, not of swatches.
        const Rgba at = image.At(image.Width() - MapSnapshot::legendWidth + 19, y);
        swatches += at == MapSnapshot::ClientColour(ClientState::Queueing) ? 1 : 0;
    }
    EXPECT_GT(swatches, 0);
}

TEST_F(AgentsTest, TheMapIsWrittenAsAPngOfItsSizeOrRefusedWithAReason) {
    LoadLevel();
    AddClient({-10, 0, -20});
    const MapSnapshot snapshot(engine());
    testsupport::TempDir folder;
    const auto path = folder.Path() / "map.png";
    std::string error;
    ASSERT_TRUE(snapshot.WritePng(path, &error)) << error;

    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // The width follows the signature, the chunk length and the chunk type: 8 + 4 + 4 = 16. The
    // height is the next four bytes.
    EXPECT_EQ(BigEndian(bytes, 16), static_cast<uint32_t>(snapshot.Image().Width()));
    EXPECT_EQ(BigEndian(bytes, 20), static_cast<uint32_t>(snapshot.Image().Height()));
    // The closing chunk has no data, so the file ends with its type and a 4-byte checksum, which
    // puts the type 8 bytes before the end.
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");

    // Cleared first, so that a text found afterwards must come from the failing call. The parent
    // folders don't exist, and the writer is expected to fail rather than create them.
    error.clear();
    EXPECT_FALSE(snapshot.WritePng(folder.Path() / "no" / "such" / "map.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace agentstest
