/*
 * Checks scene objects and components on a small engine that the tests step frame by frame: hook
 * order, reparenting, loading, templates and load errors. Each test gets a temporary content
 * directory and an engine reading from it; tests that need content write JSON there first. The
 * Probe component takes its fields from that JSON and reports its hooks through the global
 * journal, which the fixture points at its own list. Loading, unloading and destruction finish
 * inside a frame, so a frame has to run between the request and the check of its result.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

// The engine creates probes from content by type name, so a global is how they reach the running
// test's list. While it is null, hooks go unrecorded.
std::vector<std::string>* journal = nullptr;

// Notes every lifecycle hook into the journal with its object's name.
struct Probe : platform::Component {
    int speed = 1;
    std::string label;
    Probe* partner = nullptr;
    platform::Transform* spot = nullptr;
    std::vector<Probe*> crowd;

    // Fields absent from the JSON keep the initial values above, so a bare Probe has speed 1 and
    // no partner. A reference is written as an object id and arrives as a pointer to that object's
    // Probe or Transform.
    void Configure(platform::FieldReader& fields) override {
        fields.Field("speed", speed);
        fields.Field("label", label);
        fields.Reference("partner", partner);
        fields.Reference("spot", spot);
        fields.References("crowd", crowd);
    }
    void Note(const char* hook) {
        if (journal != nullptr) {
            journal->push_back(gameObject().name() + "." + hook);
        }
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Replaces any earlier file at the path. The stream is a temporary that closes at the end of its
// statement, so the text is written out before the engine looks for it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class SceneTest : public ::testing::Test {
protected:
    // Probe must be registered before content that names it is loaded, because an unknown
    // component type is a load error.
    SceneTest() : world(content.Path()) {
        journal = &notes;
        world.registry().Register<Probe>("Probe");
        world.engine().scenes().SetBuildList({"Test", "Arena"});
    }
    // The body runs before the members are destroyed, so a hook fired while world is torn down
    // finds a null journal.
    ~SceneTest() override { journal = nullptr; }

    // Declaration order matters: world is built from content's path and its probes write to notes,
    // so both must exist before it and outlive it.
    testsupport::TempDir content;
    std::vector<std::string> notes;
    testsupport::TestEngine world;
};

TEST_F(SceneTest, LifecycleRunsInEngineOrderAndDestructionWaitsForTheEndOfTheFrame) {
    platform::GameObject& parent = world.Create("parent");
    platform::GameObject& child = world.scene().CreateGameObject("child", &parent.transform());
    // Awake and OnEnable run inside AddComponent, while Start and Update wait for the next frame.
    child.AddComponent<Probe>();
    EXPECT_EQ(notes, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    world.Frame();
    EXPECT_EQ(notes, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start",
                                               "child.Update"}));

    notes.clear();
    // Switching off the parent disables the child's component but leaves the child's own flag set.
    // The frame run meanwhile adds no Update, and switching back on brings OnEnable without a
    // second Awake or Start.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    world.Frame();
    parent.SetActive(true);
    EXPECT_EQ(notes, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));

    notes.clear();
    platform::Ref<Probe> probe = child.GetComponent<Probe>();
    world.engine().Destroy(parent);
    EXPECT_TRUE(probe) << "destruction is deferred to the end of the frame";
    // The doomed child still gets its Update in this frame; OnDisable and OnDestroy follow it.
    world.Frame();
    EXPECT_FALSE(probe);
    EXPECT_EQ(notes,
              (std::vector<std::string>{"child.Update", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_TRUE(world.scene().rootObjects().empty());
}

TEST_F(SceneTest, StartRunsOnceAndOnlyForEnabledComponents) {
    platform::GameObject& object = world.Create("o");
    Probe& probe = object.AddComponent<Probe>();
    // Disabled before its first frame, so Start is still owed. These two frames add nothing, the
    // next two add one Start and two updates, and the frame after the off-and-on switch adds the
    // third update but no new Start.
    probe.SetEnabled(false);
    world.Frames(2);
    probe.SetEnabled(true);
    world.Frames(2);
    object.SetActive(false);
    object.SetActive(true);
    world.Frame();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "o.Start"), 1);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "o.Update"), 3);
}

TEST_F(SceneTest, KeepWorldPoseWhenReparenting) {
    platform::GameObject& base = world.Create("base");
    base.transform().SetLocalPosition({10, 0, 0});
    base.transform().SetLocalEulerAngles({0, 90, 0});
    base.transform().SetLocalScale(glm::vec3(2.0f));
    platform::GameObject& item = world.Create("item");
    item.transform().SetLocalPosition({10, 0, 2});

    // Keeping the world pose means new local values: the offset (0,0,2) from the base, turned back
    // by 90 degrees and halved, becomes local (-1,0,0), and the local scale becomes 0.5 to cancel
    // the parent's 2.
    item.transform().SetParent(&base.transform(), true);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(item.transform().position(), glm::vec3(10, 0, 2), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(item.transform().lossyScale(), glm::vec3(1), 1e-4f)));

    // With false the local values stay and the world pose is what changes.
    item.transform().SetParent(nullptr, false);
    item.transform().SetLocalPosition({10, 0, 2});
    item.transform().SetParent(&base.transform(), false);
    // Local (10,0,2) scaled by 2 and turned 90 degrees about Y, then moved by the parent.
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(item.transform().position(), glm::vec3(14, 0, -20), 1e-3f)));
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndAnnouncesBeforeStart) {
    // Object a names b before b appears in the file, so references have to reach forward, and also
    // to an inactive object.
    Write(content.Path() / "scenes/Arena.json",
          R"({"name": "Arena", "objects": [
                {"id": "a", "name": "a", "components": [{"type": "Probe", "speed": 3, "partner": "b"}]},
                {"id": "b", "name": "b", "active": false, "components": [{"type": "Probe"}]}]})");
    std::string announced;
    world.engine().scenes().AddSceneLoadedListener([&](platform::Scene& scene) {
        announced = scene.name();
        notes.push_back("loaded");
    });
    auto operation = world.engine().scenes().LoadSceneAsync("Arena");
    ASSERT_TRUE(operation);
    EXPECT_FALSE(operation->isDone);
    world.Frame();
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(announced, "Arena");
    // A listener sees objects that are awake but not yet started. Nothing comes from b, because it
    // is inactive.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "loaded", "a.Start", "a.Update"}));

    // Inactive objects are left out unless the argument is true, hence one probe here and two
    // below.
    auto probes = world.engine().FindObjectsByType<Probe>();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->speed, 3);
    EXPECT_EQ(world.engine().FindObjectsByType<Probe>(true).size(), 2u);
    ASSERT_NE(probes[0]->partner, nullptr);
    EXPECT_EQ(probes[0]->partner->gameObject().name(), "b");

    auto unload = world.engine().scenes().UnloadSceneAsync("Arena");
    world.Frame();
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(world.engine().scenes().GetSceneByName("Arena"), nullptr);
    EXPECT_TRUE(world.engine().FindObjectsByType<Probe>(true).empty());
}

TEST_F(SceneTest, TemplatesNestWithOverridesAndResolveTheirOwnReferences) {
    // Seat's root carries an id of its own so that an override in Bench can address it; its child
    // is reached from outside by the path left/spot.
    Write(content.Path() / "templates/Seat.json",
          R"({"name": "Seat", "id": "seat", "components": [{"type": "Probe", "label": "seat"}],
              "children": [{"id": "spot", "name": "Spot"}]})");
    Write(
        content.Path() / "templates/Bench.json",
        R"({"name": "Bench", "components": [{"type": "Probe", "crowd": ["left", "right"], "spot": "left/spot"}],
              "children": [{"template": "Seat", "id": "left", "position": [-1, 0, 0]},
                           {"template": "Seat", "id": "right", "position": [1, 0, 0],
                            "overrides": [{"object": "seat", "component": "Probe", "fields": {"label": "right"}}]}]})");
    platform::GameObject* bench = world.engine().Instantiate("Bench");
    ASSERT_NE(bench, nullptr);
    auto* probe = bench->GetComponent<Probe>();
    ASSERT_EQ(probe->crowd.size(), 2u);
    EXPECT_EQ(probe->crowd[0]->label, "seat");
    EXPECT_EQ(probe->crowd[1]->label, "right");
    ASSERT_NE(probe->spot, nullptr);
    // The spot has no position of its own, so its world x is that of the left seat, which also
    // shows that the path picked the left copy.
    EXPECT_FLOAT_EQ(probe->spot->position().x, -1.0f);

    // Hierarchy order: the bench, then the left seat, then the right seat.
    auto all = bench->GetComponentsInChildren<Probe>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->label, "right");

    // If ids were looked up across the whole scene, this second bench could bind to the first
    // one's left seat.
    platform::GameObject* second = world.engine().Instantiate("Bench");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetComponent<Probe>()->crowd[0], probe->crowd[0])
        << "each copy resolves its own ids";
}

TEST_F(SceneTest, BrokenContentNamesFileObjectAndField) {
    // Each case pairs a broken scene with the log text expected after the file name. The match is
    // by substring, so one expectation can stop before the missing type is named.
    struct Case {
        const char* scene;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})",
         "object 'x': field 'components': unknown component type 'Nope'"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "speed": "fast"}]}]})",
         "object 'x' component Probe: field 'speed': expected an integer"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "partner": "ghost"}]}]})",
         "object 'x' component Probe: field 'partner': no object with id 'ghost'"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "sped": 2}]}]})",
         "object 'x' component Probe: field 'sped': unknown field"},
        {R"({"objects": [{"id": "x"}, {"id": "y", "components": [{"type": "Probe", "partner": "x"}]}]})",
         "object 'y' component Probe: field 'partner': object 'x' has no "},
        {R"({"objects": [{"id": "x", "template": "Missing"}]})",
         "object 'x': field 'template': no template 'Missing'"},
    };
    for (const Case& c : cases) {
        Write(content.Path() / "scenes/Arena.json", c.scene);
        platform::ContentLibrary fresh(content.Path());
        // The fixture registered Probe with its own engine, so this new one needs the registration
        // and the build list again.
        testsupport::TestEngine engine(content.Path());
        engine.registry().Register<Probe>("Probe");
        engine.engine().scenes().SetBuildList({"Test", "Arena"});
        platform::LogCapture log;
        auto operation = engine.engine().scenes().LoadSceneAsync("Arena");
        engine.Frame();
        // A failed load leaves the operation unfinished; the log line is what tells the failure
        // apart from a load still under way.
        EXPECT_FALSE(operation->isDone) << c.scene;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 std::string("scenes/Arena.json: ") + c.expected))
            << (log.Lines().empty() ? std::string("no log line") : log.Lines().back().text);
        EXPECT_EQ(engine.engine().scenes().GetSceneByName("Arena"), nullptr);
        EXPECT_TRUE(notes.empty()) << "no hook runs for a broken file";
    }
}

}  // namespace
