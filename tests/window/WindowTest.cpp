#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/Headless.h"
#include "support/ProgramSession.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

using nlohmann::json;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    3];
    }
};

Image Load(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (pixels != nullptr) {
        image.rgb.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 3);
        stbi_image_free(pixels);
    }
    return image;
}

// Molten rock: strongly red-orange, little blue.
bool IsLava(const unsigned char* p) {
    return p[0] > 170 && p[0] > p[1] + 50 && p[2] < 110;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!display.ok()) {
            GTEST_SKIP() << display.reason();
        }
    }
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11"};
    }
    std::vector<std::string> Arguments(const std::string& size = "540x960") const {
        return {"--fixed-step", "--size", size, "--seed", "3", "--data-dir", data.Path().string()};
    }
    std::unique_ptr<testsupport::ProgramSession> Start(const std::string& size = "540x960") {
        auto game = std::make_unique<testsupport::ProgramSession>("brimvale", Arguments(size),
                                                                  Environment());
        // The resort loads and the opening's restrictions are lifted.
        EXPECT_FALSE(game->Run("step 3").contains("error"));
        EXPECT_FALSE(game->Run("tutorial complete all").contains("error"));
        return game;
    }

    testsupport::VirtualDisplay display;
    testsupport::TempDir data;
};

// The whole check of the finished feature: a scripted window run picks Bricks and its
// screenshot shows the resort.
TEST_F(WindowTest, AScriptedRunShowsTheResortAndPicksBricks) {
    const std::filesystem::path shot = data.Path() / "a.png";
    const std::filesystem::path script = data.Path() / "pick.txt";
    std::ofstream(script) << "step 3\ntutorial complete all\nscreenshot " << shot.string()
                          << "\ntap-object Bricks\nstep 0.5\nclicked\n";
    std::vector<std::string> arguments = Arguments();
    arguments.insert(arguments.end(), {"--script", script.string()});
    const testsupport::HeadlessRun run =
        testsupport::RunProgram("brimvale", arguments, "", Environment());
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 6u);
    EXPECT_EQ(run.answers[5], json::parse(R"({"event":"SectionClicked","target":"Bricks"})"));

    const Image image = Load(shot);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    std::set<int> colours;
    int lava = 0;
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            const unsigned char* p = image.At(x, y);
            colours.insert(p[0] / 8 * 1024 + p[1] / 8 * 32 + p[2] / 8);
            lava += IsLava(p) ? 1 : 0;
        }
    }
    EXPECT_GT(colours.size(), 200u) << "a resort, not a blank or flat frame";
    EXPECT_GT(lava, image.width * image.height / 4 / 100) << "the lava sea is in view";
}

// The hue of a colour in degrees, and how saturated it is (0..1).
std::pair<double, double> HueAndSaturation(double r, double g, double b) {
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    if (high <= 0.0 || high == low) {
        return {0.0, 0.0};
    }
    const double span = high - low;
    double hue = high == r   ? std::fmod((g - b) / span, 6.0)
                 : high == g ? (b - r) / span + 2.0
                             : (r - g) / span + 4.0;
    hue *= 60.0;
    return {hue < 0.0 ? hue + 360.0 : hue, span / high};
}

// The ground colour of a section's first model, as its template gives it.
std::array<double, 3> ModelGroundColour(const std::string& section) {
    std::ifstream file(std::string(BRIMVALE_CONTENT_DIR) + "/templates/Section" + section +
                       "_M1.json");
    const json model = json::parse(file);
    for (const json& child : model["children"]) {
        if (child.value("name", "") == "Base") {
            const std::string hex = child["components"][0]["color"];
            return {std::stoi(hex.substr(1, 2), nullptr, 16) / 255.0,
                    std::stoi(hex.substr(3, 2), nullptr, 16) / 255.0,
                    std::stoi(hex.substr(5, 2), nullptr, 16) / 255.0};
        }
    }
    return {0, 0, 0};
}

// Pixels around (x, y) whose hue is that of `colour`: lighting changes brightness, not hue.
int PixelsOfHue(const Image& image, int x, int y, const std::array<double, 3>& colour) {
    const auto [hue, saturation] = HueAndSaturation(colour[0], colour[1], colour[2]);
    int matching = 0;
    for (int py = std::max(0, y - 15); py < std::min(image.height, y + 15); ++py) {
        for (int px = std::max(0, x - 15); px < std::min(image.width, x + 15); ++px) {
            const unsigned char* p = image.At(px, py);
            const auto [h, s] = HueAndSaturation(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
            const double apart = std::min(std::abs(h - hue), 360.0 - std::abs(h - hue));
            matching += apart < 14.0 && s > saturation * 0.5 ? 1 : 0;
        }
    }
    return matching;
}

TEST_F(WindowTest, ABoughtSectionShowsItsColourWhereItIsProjected) {
    auto game = Start();
    const json where = game->Run("screen-of Rakes");
    ASSERT_TRUE(where.value("visible", false)) << where.dump();
    const int x = static_cast<int>(where["x"].get<double>());
    const int y = static_cast<int>(where["y"].get<double>());
    const std::array<double, 3> ground = ModelGroundColour("Rakes");
    const std::filesystem::path before = data.Path() / "plot.png";
    game->Run("screenshot " + before.string());
    ASSERT_FALSE(game->Run("money add 100").contains("error"));
    ASSERT_FALSE(game->Run("buy Rakes").contains("error"));
    game->Run("step 0.5");
    const std::filesystem::path after = data.Path() / "rakes.png";
    ASSERT_EQ(game->Run("screenshot " + after.string())["screenshot"], after.string());
    const int plot = PixelsOfHue(Load(before), x, y, ground);
    const int rakes = PixelsOfHue(Load(after), x, y, ground);
    EXPECT_LT(plot, 30) << "the plot is not yet Rakes' ground";
    EXPECT_GT(rakes, 60) << "Rakes' ground where Rakes is shown (" << plot << " before)";
}

TEST_F(WindowTest, ATapWhereBricksIsShownPicksBricks) {
    auto game = Start();
    const json where = game->Run("screen-of Bricks");
    ASSERT_TRUE(where.value("visible", false)) << where.dump();
    game->Run("tap " + std::to_string(where["x"].get<double>()) + " " +
              std::to_string(where["y"].get<double>()));
    game->Run("step 0.5");
    EXPECT_EQ(game->Run("clicked"), json::parse(R"({"event":"SectionClicked","target":"Bricks"})"));
}

TEST_F(WindowTest, ADragMovesTheGroundWithTheFinger) {
    auto game = Start();
    const json before = game->Run("screen-of ParkEntrance");
    const json rigBefore = game->Run("camera");
    game->Run("drag 300 600 380 520 0.3");
    game->Run("step 0.5");
    const json after = game->Run("screen-of ParkEntrance");
    // What was under the finger moved as far as the finger did (the glide adds a little).
    const double dx = after["x"].get<double>() - before["x"].get<double>();
    const double dy = after["y"].get<double>() - before["y"].get<double>();
    EXPECT_NEAR(dx, 80.0, 8.0);
    EXPECT_NEAR(dy, -80.0, 8.0);
    EXPECT_NE(game->Run("camera")["position"], rigBefore["position"]);
}

TEST_F(WindowTest, EscapeIsTheBackButton) {
    auto game = Start();
    game->Run("key escape");
    game->Run("step 0.2");
    const json events = game->Run("input-events");
    const auto list = events["events"].get<std::vector<std::string>>();
    EXPECT_EQ(std::count(list.begin(), list.end(), "ButtonEscape"), 1) << events.dump();
}

TEST_F(WindowTest, MinimisingPausesAndSavesAndRestoringResumes) {
    auto game = Start();
    const json minimised = game->Run("window minimize");
    EXPECT_EQ(minimised["paused"], true);
    EXPECT_EQ(minimised["saved"], true) << "the save on pause happened";
    const int64_t frame = game->Run("state")["frame"].get<int64_t>();
    game->Run("step 1");
    EXPECT_EQ(game->Run("state")["frame"].get<int64_t>(), frame) << "no frames while minimised";
    EXPECT_EQ(game->Run("window restore")["paused"], false);
    game->Run("step 1");
    EXPECT_GT(game->Run("state")["frame"].get<int64_t>(), frame);
}

TEST_F(WindowTest, BadRequestsGetClearAnswers) {
    auto game = Start("20x20");
    // A tiny window is brought up to a usable size; the camera still answers.
    EXPECT_TRUE(game->Run("camera").contains("orthographicSize"));
    const std::filesystem::path shot = data.Path() / "tiny.png";
    game->Run("screenshot " + shot.string());
    const Image image = Load(shot);
    EXPECT_EQ(image.width, 90);
    EXPECT_EQ(image.height, 160);
    const json refused = game->Run("screenshot " + (data.Path() / "missing" / "x.png").string());
    EXPECT_TRUE(refused.contains("error")) << refused.dump();
    EXPECT_TRUE(game->Run("tap 5000 10").contains("error"));
}

TEST_F(WindowTest, WithoutOpenGl33TheGameSaysSoAndPointsToTheHeadlessGame) {
    std::vector<std::string> environment = Environment();
    environment.push_back("MESA_GL_VERSION_OVERRIDE=3.0");
    environment.push_back("MESA_GLSL_VERSION_OVERRIDE=130");
    const testsupport::HeadlessRun run =
        testsupport::RunProgram("brimvale", Arguments(), "quit\n", environment, true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("brimvale-headless"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("OpenGL 3.3"), std::string::npos) << run.errors;
}

}  // namespace
