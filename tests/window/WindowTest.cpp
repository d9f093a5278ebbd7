/*
 * Runs the game program in a window on a virtual display and judges it from outside, by its
 * answers to text commands and by the pixels of its screenshots. The fixture supplies the display,
 * the arguments and a data directory, and most tests talk to a session opened by Start. Helpers
 * turn a screenshot into counts of matching pixels, which are compared with generous limits
 * because lighting and smoothing change exact colours. Taps and screenshots use window pixels,
 * while `ui` answers in canvas units, twice as fine at the default size. Sessions opened within
 * one test share its directory, so a later one finds what an earlier one saved.
 */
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

// Three bytes per pixel, row after row from the top, with no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // Both coordinates must lie inside the image; nothing is checked here. In a picture 540 wide,
    // (2, 1) is pixel 542 and starts at byte 1626. The casts come first so that the product is
    // formed in size_t.
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    3];
    }
};

// A file that cannot be decoded gives an image without pixels, so the tests check the size or
// count pixels afterwards.
Image Load(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, which drops any alpha.
    // The file's own count lands in `channels` and plays no part.
    unsigned char* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (pixels != nullptr) {
        // The pixels are copied because the decoder's buffer has to go back to it with
        // stbi_image_free.
        image.rgb.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 3);
        stbi_image_free(pixels);
    }
    return image;
}

// Molten rock: strongly red-orange, little blue.
bool IsLava(const unsigned char* p) {
    // For example (200, 90, 40) passes: 200 is over 170 and over 90 + 50, and 40 is under 110.
    // White and grey fail because their red does not stand out from their green.
    return p[0] > 170 && p[0] > p[1] + 50 && p[2] < 110;
}

class WindowTest : public testing::Test {
protected:
    // Skipping here keeps the test body from running at all, so a machine without a virtual
    // display reports a skip and not a failure.
    void SetUp() override {
        if (!display.ok()) {
            GTEST_SKIP() << display.reason();
        }
    }
    // SDL is told to use X11, so the window opens on the virtual display named beside it and not
    // through another video driver.
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11"};
    }
    // The fixed step and the fixed seed make runs comparable. The data directory is the same for
    // each call within a test, which is what lets a second session continue the first.
    std::vector<std::string> Arguments(const std::string& size = "540x960") const {
        return {"--fixed-step", "--size", size, "--seed", "3", "--data-dir", data.Path().string()};
    }
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. The caller
    // gets the session even if one of these commands failed.
    std::unique_ptr<testsupport::ProgramSession> Start(const std::string& size = "540x960") {
        auto game = std::make_unique<testsupport::ProgramSession>("brimvale", Arguments(size),
                                                                  Environment());
        // The resort loads and the opening's restrictions are lifted.
        EXPECT_FALSE(game->Run("step 3").contains("error"));
        EXPECT_FALSE(game->Run("tutorial complete all").contains("error"));
        return game;
    }

    // Made anew for each test and living longer than the sessions, which are local to the test
    // bodies.
    testsupport::VirtualDisplay display;
    testsupport::TempDir data;
};

// The whole check of the finished feature: a scripted window run picks Bricks and its
// screenshot shows the resort.
TEST_F(WindowTest, AScriptedRunShowsTheResortAndPicksBricks) {
    const std::filesystem::path shot = data.Path() / "a.png";
    const std::filesystem::path script = data.Path() / "pick.txt";
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // program reads it. The screenshot comes ahead of the tap and shows the resort before anything
    // is picked.
    std::ofstream(script) << "step 3\ntutorial complete all\nscreenshot " << shot.string()
                          << "\ntap-object Bricks\nstep 0.5\nclicked\n";
    std::vector<std::string> arguments = Arguments();
    arguments.insert(arguments.end(), {"--script", script.string()});
    const testsupport::HeadlessRun run =
        testsupport::RunProgram("brimvale", arguments, "", Environment());
    EXPECT_EQ(run.exitCode, 0);
    // One answer for each of the six script lines; the last, at index 5, belongs to `clicked`.
    ASSERT_EQ(run.answers.size(), 6u);
    EXPECT_EQ(run.answers[5], json::parse(R"({"event":"SectionClicked","target":"Bricks"})"));

    const Image image = Load(shot);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    std::set<int> colours;
    int lava = 0;
    // Every second pixel in both directions is enough: 270 * 480 = 129600 samples.
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            const unsigned char* p = image.At(x, y);
            // Each channel is cut to 32 steps and the three are packed into one number, so tiny
            // differences in shade do not count as new colours. (255, 128, 0) becomes 31 * 1024 +
            // 16 * 32 + 0 = 32256.
            colours.insert(p[0] / 8 * 1024 + p[1] / 8 * 32 + p[2] / 8);
            lava += IsLava(p) ? 1 : 0;
        }
    }
    EXPECT_GT(colours.size(), 200u) << "a resort, not a blank or flat frame";
    // One in a hundred of the samples: 540 * 960 / 4 / 100 = 1296.
    EXPECT_GT(lava, image.width * image.height / 4 / 100) << "the lava sea is in view";
}

// The hue of a colour in degrees, and how saturated it is (0..1).
std::pair<double, double> HueAndSaturation(double r, double g, double b) {
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    // Black and greys have no hue, and the divisions below would be by zero.
    if (high <= 0.0 || high == low) {
        return {0.0, 0.0};
    }
    const double span = high - low;
    // The strongest channel picks the part of the circle: red around 0, green around 2, blue
    // around 4, in steps of 60 degrees. Red can come out negative: (1, 0, 0.5) gives -0.5, so -30
    // degrees, which the return line turns into 330.
    double hue = high == r   ? std::fmod((g - b) / span, 6.0)
                 : high == g ? (b - r) / span + 2.0
                             : (r - g) / span + 4.0;
    hue *= 60.0;
    return {hue < 0.0 ? hue + 360.0 : hue, span / high};
}

// The ground colour of a section's first model, as its template gives it.
std::array<double, 3> ModelGroundColour(const std::string& section) {
    // Reading the template keeps the expected colour in step with the content, so a new ground
    // colour needs no change here.
    std::ifstream file(std::string(BRIMVALE_CONTENT_DIR) + "/templates/Section" + section +
                       "_M1.json");
    const json model = json::parse(file);
    for (const json& child : model["children"]) {
        if (child.value("name", "") == "Base") {
            // The colour has to be the first component's and written as "#RRGGBB"; the offsets
            // skip the leading sign. "#80FF00" gives about 0.5, 1 and 0.
            const std::string hex = child["components"][0]["color"];
            return {std::stoi(hex.substr(1, 2), nullptr, 16) / 255.0,
                    std::stoi(hex.substr(3, 2), nullptr, 16) / 255.0,
                    std::stoi(hex.substr(5, 2), nullptr, 16) / 255.0};
        }
    }
    // Without a child called "Base" the answer is black.
    return {0, 0, 0};
}

// Pixels around (x, y) whose hue is that of `colour`: lighting changes brightness, not hue.
int PixelsOfHue(const Image& image, int x, int y, const std::array<double, 3>& colour) {
    const auto [hue, saturation] = HueAndSaturation(colour[0], colour[1], colour[2]);
    int matching = 0;
    // A square of 30 by 30, so at most 900 pixels. It is clipped to the image because At does not
    // check its coordinates.
    for (int py = std::max(0, y - 15); py < std::min(image.height, y + 15); ++py) {
        for (int px = std::max(0, x - 15); px < std::min(image.width, x + 15); ++px) {
            const unsigned char* p = image.At(px, py);
            const auto [h, s] = HueAndSaturation(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
            // Hues lie on a circle, so the shorter way round counts: 350 and 10 are 20 degrees
            // apart, not 340.
            const double apart = std::min(std::abs(h - hue), 360.0 - std::abs(h - hue));
            // Pixels with at most half the wanted saturation are left out, since the hue of a
            // nearly grey pixel means little.
            matching += apart < 14.0 && s > saturation * 0.5 ? 1 : 0;
        }
    }
    return matching;
}

TEST_F(WindowTest, ABoughtSectionShowsItsColourWhereItIsProjected) {
    auto game = Start();
    const json where = game->Run("screen-of Rakes");
    ASSERT_TRUE(where.value("visible", false)) << where.dump();
    // Asked once and used for both pictures, so the same spot is compared before and after the
    // purchase.
    const int x = static_cast<int>(where["x"].get<double>());
    const int y = static_cast<int>(where["y"].get<double>());
    const std::array<double, 3> ground = ModelGroundColour("Rakes");
    const std::filesystem::path before = data.Path() / "plot.png";
    game->Run("screenshot " + before.string());
    // The purchase needs money first, and the half second after it lets the new model appear
    // before the second picture.
    ASSERT_FALSE(game->Run("money add 100").contains("error"));
    ASSERT_FALSE(game->Run("buy Rakes").contains("error"));
    game->Run("step 0.5");
    const std::filesystem::path after = data.Path() / "rakes.png";
    ASSERT_EQ(game->Run("screenshot " + after.string())["screenshot"], after.string());
    const int plot = PixelsOfHue(Load(before), x, y, ground);
    const int rakes = PixelsOfHue(Load(after), x, y, ground);
    // Of at most 900 pixels, fewer than 30 may match before the purchase and more than 60 must
    // match after it. The gap leaves room for edges and shadows.
    EXPECT_LT(plot, 30) << "the plot is not yet Rakes' ground";
    EXPECT_GT(rakes, 60) << "Rakes' ground where Rakes is shown (" << plot << " before)";
}

// Goes through a pointer position, not the object's name as the scripted run does. It passes only
// if the place reported for Bricks and the picking under a tap agree.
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
    // From (300, 600) to (380, 520) in 0.3 seconds: 80 to the right and 80 up, which is negative
    // because y grows downwards. The half second afterwards lets the glide run out.
    game->Run("drag 300 600 380 520 0.3");
    game->Run("step 0.5");
    const json after = game->Run("screen-of ParkEntrance");
    // What was under the finger moved as far as the finger did (the glide adds a little).
    const double dx = after["x"].get<double>() - before["x"].get<double>();
    const double dy = after["y"].get<double>() - before["y"].get<double>();
    EXPECT_NEAR(dx, 80.0, 8.0);
    EXPECT_NEAR(dy, -80.0, 8.0);
    // The camera did the moving, not the entrance itself.
    EXPECT_NE(game->Run("camera")["position"], rigBefore["position"]);
}

TEST_F(WindowTest, EscapeIsTheBackButton) {
    auto game = Start();
    game->Run("key escape");
    game->Run("step 0.2");
    const json events = game->Run("input-events");
    const auto list = events["events"].get<std::vector<std::string>>();
    // Exactly one: a single key press must not be reported twice.
    EXPECT_EQ(std::count(list.begin(), list.end(), "ButtonEscape"), 1) << events.dump();
}

TEST_F(WindowTest, MinimisingPausesAndSavesAndRestoringResumes) {
    auto game = Start();
    const json minimised = game->Run("window minimize");
    EXPECT_EQ(minimised["paused"], true);
    EXPECT_EQ(minimised["saved"], true) << "the save on pause happened";
    // Read after the window was minimised. A step during the pause is still answered but must not
    // move this number, while the step after restoring must.
    const int64_t frame = game->Run("state")["frame"].get<int64_t>();
    game->Run("step 1");
    EXPECT_EQ(game->Run("state")["frame"].get<int64_t>(), frame) << "no frames while minimised";
    EXPECT_EQ(game->Run("window restore")["paused"], false);
    game->Run("step 1");
    EXPECT_GT(game->Run("state")["frame"].get<int64_t>(), frame);
}

// The interface over the resort: what `ui` says of a view's element, and how it is drawn.
struct Element {
    // Empty when the element has no text of its own.
    std::string text;
    // Left, top, width and height.
    std::array<double, 4> rect{};  // canvas units, 1080 wide
};

// A missing element is reported as a failure but does not stop the test, since ASSERT is not
// possible here. The empty result has no area, so pixel counts over it are zero.
Element ElementOf(const json& ui, const std::string& id) {
    for (const json& element : ui["elements"]) {
        if (element["id"] == id) {
            return {element["text"].is_string() ? element["text"].get<std::string>() : "",
                    element["rect"].get<std::array<double, 4>>()};
        }
    }
    ADD_FAILURE() << "no element " << id << " in " << ui.dump();
    return {};
}

// Nearly white pixels inside a rectangle in canvas units (the 540 px window is half of it).
int WhitePixels(const Image& image, const std::array<double, 4>& rect) {
    int count = 0;
    // Halving turns canvas units into pixels: a rectangle at (200, 300) sized 400 by 100 covers x
    // from 100 to 299 and y from 150 to 199. This fits only the default 540 px window, and the
    // rectangle must lie within it.
    for (int y = static_cast<int>(rect[1] / 2); y < static_cast<int>((rect[1] + rect[3]) / 2);
         ++y) {
        for (int x = static_cast<int>(rect[0] / 2); x < static_cast<int>((rect[0] + rect[2]) / 2);
             ++x) {
            const unsigned char* p = image.At(x, y);
            count += p[0] > 230 && p[1] > 230 && p[2] > 230 ? 1 : 0;
        }
    }
    return count;
}

// Gives "none" when no view is current, so tests can compare plain strings.
std::string Current(testsupport::ProgramSession& game) {
    const json views = game.Run("views");
    return views["current"].is_null() ? "none" : views["current"].get<std::string>();
}

// The exit confirmation from start to end as a player meets it: the back key opens it over the
// resort with its texts drawn, in English and German; its buttons take presses and real clicks;
// the back key closes it again.
TEST_F(WindowTest, TheExitConfirmationIsDrawnInBothLanguagesAndTakesClicksAndTheBackKey) {
    auto game = Start();
    const std::filesystem::path plain = data.Path() / "plain.png";
    // The bare resort, for comparison: it shows that the white pixels counted later come from the
    // view and not from the scene behind it.
    game->Run("screenshot " + plain.string());

    game->Run("back");
    // A full second, so the panel has come to rest before it is measured and pictured.
    game->Run("step 1");
    ASSERT_EQ(Current(*game), "ExitGameView") << "the back key opens the exit confirmation";
    const json english = game->Run("ui ExitGameView");
    const Element title = ElementOf(english, "ExitGameView/Panel/Header/Title");
    EXPECT_EQ(title.text, "Leaving already?");
    const std::filesystem::path shown = data.Path() / "exit_en.png";
    game->Run("screenshot " + shown.string());
    const Image before = Load(plain);
    const Image withView = Load(shown);
    EXPECT_LT(WhitePixels(before, title.rect), 50) << "no text there over the bare resort";
    EXPECT_GT(WhitePixels(withView, title.rect), 400) << "the title is drawn";
    const Element stay = ElementOf(english, "ExitGameView/Panel/ButtonNo");
    EXPECT_GT(WhitePixels(withView, stay.rect), 150) << "the button's label is drawn";

    // The language changes while the view is open, so its texts must follow without the view being
    // opened again.
    ASSERT_FALSE(game->Run("locale de-DE").contains("error"));
    game->Run("step 0.2");
    const json german = game->Run("ui ExitGameView");
    EXPECT_EQ(ElementOf(german, "ExitGameView/Panel/Header/Title").text, "Schon gehen?");
    EXPECT_EQ(ElementOf(german, "ExitGameView/Panel/ButtonNo").text, "Bleiben");
    const std::filesystem::path germanShot = data.Path() / "exit_de.png";
    game->Run("screenshot " + germanShot.string());
    const Image inGerman = Load(germanShot);
    // Compares the two pictures inside the English title's rectangle. The red channel alone will
    // do, because a letter on the panel in just one of the pictures changes it by more than 100.
    int changed = 0;
    for (int y = static_cast<int>(title.rect[1] / 2);
         y < static_cast<int>((title.rect[1] + title.rect[3]) / 2); ++y) {
        for (int x = static_cast<int>(title.rect[0] / 2);
             x < static_cast<int>((title.rect[0] + title.rect[2]) / 2); ++x) {
            changed += std::abs(withView.At(x, y)[0] - inGerman.At(x, y)[0]) > 100 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 200) << "the German title is drawn in place of the English one";

    // A real click in the middle of "Stay" closes it.
    game->Run("tap " + std::to_string((stay.rect[0] + stay.rect[2] / 2) / 2) + " " +
              std::to_string((stay.rect[1] + stay.rect[3] / 2) / 2));
    game->Run("step 1");
    EXPECT_EQ(Current(*game), "none") << "a click on Stay closes the confirmation";

    // `press` clicks through the window too, and names why a hidden button cannot be pressed.
    const json hidden = game->Run("press ExitGameView/Panel/ButtonNo");
    // An answer without "error" reads as an empty text, so the check fails instead of throwing.
    EXPECT_NE(hidden.value("error", "").find("hidden"), std::string::npos) << hidden.dump();
    game->Run("key escape");
    game->Run("step 1");
    ASSERT_EQ(Current(*game), "ExitGameView");
    EXPECT_EQ(game->Run("press ExitGameView/Panel/ButtonNo"),
              json::parse(R"({"pressed":"ExitGameView/Panel/ButtonNo"})"));
    game->Run("step 1");
    EXPECT_EQ(Current(*game), "none");

    // With the confirmation open, the back key closes it rather than quitting.
    game->Run("back");
    game->Run("step 1");
    ASSERT_EQ(Current(*game), "ExitGameView");
    game->Run("back");
    game->Run("step 1");
    EXPECT_EQ(Current(*game), "none");
    EXPECT_FALSE(game->Run("state").contains("error")) << "the game runs on";
}

TEST_F(WindowTest, TheExitConfirmationsQuitEndsTheGameWithASave) {
    {
        // The block closes this session before another opens on the same directory.
        auto game = Start();
        ASSERT_FALSE(game->Run("money add 1234").contains("error"));
        game->Run("key escape");
        game->Run("step 1");
        ASSERT_EQ(Current(*game), "ExitGameView");
        game->Run("press ExitGameView/Panel/ButtonYes");
        game->Run("step 1");
        // Nobody told the program to stop: the button did, so the next command can only get an
        // error. The exit code below shows that it ended normally.
        EXPECT_TRUE(game->Run("state", 5).contains("error")) << "the game has ended by itself";
        EXPECT_EQ(game->Finish(), 0);
    }
    auto again = Start();
    // At least and not exactly, since the new session has already stepped three seconds and
    // completed the tutorial.
    EXPECT_GE(again->Run("state")["money"].get<double>(), 1234.0) << "the quit saved the game";
}

// The desktop speaks the system's language until the player picks one; the pick then wins.
TEST_F(WindowTest, TheSavedLanguageWinsOverTheSystemsAtStart) {
    // Starts a program of its own for each call, because the language comes from the environment
    // and Start has no way to change that. LC_ALL takes precedence over the other locale
    // variables. The data directory stays the same, so a pick carries over to later calls.
    const auto exitTitle = [this](const std::string& systemLanguage, const std::string& pick) {
        std::vector<std::string> environment = Environment();
        environment.push_back("LC_ALL=" + systemLanguage);
        testsupport::ProgramSession game("brimvale", Arguments(), environment);
        game.Run("step 3");
        game.Run("tutorial complete all");
        if (!pick.empty()) {
            EXPECT_FALSE(game.Run("settings set language " + pick).contains("error"));
        }
        game.Run("key escape");
        game.Run("step 1");
        return ElementOf(game.Run("ui ExitGameView"), "ExitGameView/Panel/Header/Title").text;
    };
    // The order of these three matters: German before anything is picked, then English picked
    // against the system, then English again with no pick, which can only come from the saved
    // setting.
    EXPECT_EQ(exitTitle("de_DE.UTF-8", ""), "Schon gehen?");
    EXPECT_EQ(exitTitle("de_DE.UTF-8", "en-US"), "Leaving already?");
    EXPECT_EQ(exitTitle("de_DE.UTF-8", ""), "Leaving already?") << "the saved English wins";
}

// A view over the resort takes the pointer: a tap where Bricks is shown does not pick it until
// the view is closed.
TEST_F(WindowTest, ATapOnAnOpenViewDoesNotReachTheResort) {
    auto game = Start();
    const json where = game->Run("screen-of Bricks");
    ASSERT_TRUE(where.value("visible", false)) << where.dump();
    // The same tap is sent twice, so the open view is the only thing that differs between the two
    // results.
    const std::string tap = "tap " + std::to_string(where["x"].get<double>()) + " " +
                            std::to_string(where["y"].get<double>());
    ASSERT_FALSE(game->Run("settings show").contains("error"));
    game->Run("step 1");
    ASSERT_EQ(Current(*game), "SettingsView");
    game->Run(tap);
    game->Run("step 0.5");
    // A null event means nothing in the resort was picked.
    EXPECT_EQ(game->Run("clicked"), json::parse(R"({"event":null})"));
    game->Run("back");
    game->Run("step 1");
    ASSERT_EQ(Current(*game), "none");
    game->Run(tap);
    game->Run("step 0.5");
    EXPECT_EQ(game->Run("clicked"), json::parse(R"({"event":"SectionClicked","target":"Bricks"})"));
}

TEST_F(WindowTest, BadRequestsGetClearAnswers) {
    auto game = Start("20x20");
    // A tiny window is brought up to a usable size; the camera still answers.
    EXPECT_TRUE(game->Run("camera").contains("orthographicSize"));
    const std::filesystem::path shot = data.Path() / "tiny.png";
    game->Run("screenshot " + shot.string());
    const Image image = Load(shot);
    // The requested 20 by 20 becomes 90 by 160, the same 9 to 16 shape as the default window.
    EXPECT_EQ(image.width, 90);
    EXPECT_EQ(image.height, 160);
    // The directory "missing" does not exist, so the picture cannot be written there and the
    // answer must say so.
    const json refused = game->Run("screenshot " + (data.Path() / "missing" / "x.png").string());
    EXPECT_TRUE(refused.contains("error")) << refused.dump();
    // Far outside a window 90 pixels wide: the tap is refused, not moved to the edge.
    EXPECT_TRUE(game->Run("tap 5000 10").contains("error"));
}

TEST_F(WindowTest, WithoutOpenGl33TheGameSaysSoAndPointsToTheHeadlessGame) {
    std::vector<std::string> environment = Environment();
    // Mesa reads these two variables and reports the older versions they name, so the program
    // meets a driver below 3.3 without another machine being needed.
    environment.push_back("MESA_GL_VERSION_OVERRIDE=3.0");
    environment.push_back("MESA_GLSL_VERSION_OVERRIDE=130");
    const testsupport::HeadlessRun run =
        testsupport::RunProgram("brimvale", Arguments(), "quit\n", environment, true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("brimvale-headless"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("OpenGL 3.3"), std::string::npos) << run.errors;
}

}  // namespace
