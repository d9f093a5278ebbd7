/*
 * Checks how a primitive renderer takes its look from text, from parsed JSON fields and from whole
 * templates. The first two tests call the colour parser and Configure directly with tables of
 * cases. The fixture tests write a template file to a temporary directory and let an engine built
 * on that directory instantiate it. A bad field shows up in two ways: Configure throws a
 * ContentError, while Instantiate returns null and leaves an error in the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/gtc/epsilon.hpp>

#include <fstream>
#include <optional>
#include <string>

#include "platform/content/ContentError.h"
#include "platform/log/Log.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/render/RegisterEngineComponents.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using platform::PrimitiveRenderer;
using platform::PrimitiveShape;

// All four channels must agree to within 1e-6. That absorbs rounding from the division by 255, yet
// a channel that is off by one step (1/255, about 0.0039) still fails.
bool Near(const glm::vec4& a, const glm::vec4& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-6f));
}

TEST(PrimitiveRendererTest, ParsesHexColours) {
    struct Case {
        const char* text;
        std::optional<glm::vec4> expected;
    };
    // Six digits leave alpha at 1 and eight digits supply it, so #10203040 is 16, 32, 48, 64 over
    // 255. "#FF 000" has the length of a good value, so it has to be refused for its space and not
    // for its length.
    const Case cases[] = {
        {"#FF8000", glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"#ff8000", glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"#10203040", glm::vec4(16, 32, 48, 64) / 255.0f},
        {"#000000", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)},
        {"FF8000", std::nullopt},
        {"#FF80", std::nullopt},
        {"#FF8000F", std::nullopt},
        {"#FF8000FF00", std::nullopt},
        {"#GG8000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = PrimitiveRenderer::ParseColor(c.text);
        // This must stop the test on a mismatch: after it, a parsed value implies an expected one,
        // so dereferencing both below is valid.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_TRUE(Near(*parsed, *c.expected)) << c.text;
        }
    }
}

TEST(PrimitiveRendererTest, BadFieldsFailNamingTheField) {
    struct Case {
        const char* fields;
        const char* fragment;
    };
    // Each entry has a single bad field, so the message can only be about that one. "box" is there
    // because shape names are case-sensitive: the accepted spelling is "Box".
    const Case cases[] = {
        {R"({"color": "#12345"})", "field 'color': '#12345' is not a colour"},
        {R"({"color": "red"})", "field 'color': 'red' is not a colour"},
        {R"({"color": 3})", "field 'color': expected a text"},
        {R"({"shape": "Pyramid"})", "field 'shape': 'Pyramid' is not a shape"},
        {R"({"shape": "box"})", "field 'shape': 'box' is not a shape"},
        {R"({"size": [1, -2, 1]})", "field 'size': extents must be finite and not negative"},
        {R"({"offset": [1, 2]})", "field 'offset': expected three numbers"},
    };
    for (const Case& c : cases) {
        const nlohmann::json fields = nlohmann::json::parse(c.fields);
        platform::FieldReader reader(fields, "templates/Test.json: object 'wall'");
        // A new renderer for each case keeps fields set by an earlier case out of the next one.
        PrimitiveRenderer renderer;
        try {
            renderer.Configure(reader);
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const platform::ContentError& error) {
            const std::string message = error.what();
            // The message has to carry both the context given to the reader and the field at
            // fault, so that an author can find the place in the content.
            EXPECT_NE(message.find("templates/Test.json: object 'wall'"), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
}

class PrimitiveRendererSceneTest : public testing::Test {
protected:
    PrimitiveRendererSceneTest() : world(content.Path()) {
        // Templates name their components by type text, so the types must be registered before a
        // test instantiates anything.
        platform::RegisterEngineComponents(world.registry());
    }

    // The name becomes the file stem that Instantiate is later called with. The stream is a
    // temporary, so the file is flushed and closed before this returns and the engine can read it.
    void WriteTemplate(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(content.Path() / "templates");
        std::ofstream(content.Path() / "templates" / (name + ".json")) << text;
    }

    // Must stay declared before world, which is constructed from its path; the directory is then
    // also destroyed after the engine.
    testsupport::TempDir content;
    testsupport::TestEngine world;
};

TEST_F(PrimitiveRendererSceneTest, TemplatesConfigureRenderersAndTheirDrawingCanBeSwitched) {
    // The root gives no renderer fields, which lets the test read the defaults from it: a white
    // box of size 1 without offset.
    WriteTemplate("Kiosk", R"({
        "name": "Kiosk",
        "components": [{"type": "PrimitiveRenderer"}],
        "children": [
            {"id": "roof", "components": [{"type": "PrimitiveRenderer", "shape": "Cone",
                "color": "#C0392B80", "size": [2, 1.5, 2], "offset": [0, 2.75, 0]}]},
            {"id": "sign", "components": [{"type": "PrimitiveRenderer", "shape": "Torus",
                "color": "#f1c40f", "enabled": false}]}
        ]
    })");
    platform::GameObject* kiosk = world.engine().Instantiate("Kiosk");
    ASSERT_NE(kiosk, nullptr);

    const auto* base = kiosk->GetComponent<PrimitiveRenderer>();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Shape(), PrimitiveShape::Box);
    EXPECT_TRUE(Near(base->Color(), glm::vec4(1.0f)));
    EXPECT_EQ(base->Size(), glm::vec3(1.0f));
    EXPECT_EQ(base->Offset(), glm::vec3(0.0f));

    auto* roof = kiosk->transform().Find("roof")->gameObject().GetComponent<PrimitiveRenderer>();
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->Shape(), PrimitiveShape::Cone);
    // The last two digits of #C0392B80 are alpha: 0x80 is 128, or about 0.502.
    EXPECT_TRUE(Near(roof->Color(), glm::vec4(0xC0, 0x39, 0x2B, 0x80) / 255.0f));
    EXPECT_EQ(roof->Size(), glm::vec3(2.0f, 1.5f, 2.0f));
    EXPECT_EQ(roof->Offset(), glm::vec3(0.0f, 2.75f, 0.0f));
    EXPECT_TRUE(roof->enabled());

    auto* sign = kiosk->transform().Find("sign")->gameObject().GetComponent<PrimitiveRenderer>();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->enabled());
    sign->SetEnabled(true);
    EXPECT_TRUE(sign->enabled());
    EXPECT_TRUE(sign->isActiveAndEnabled());

    // Hiding a model switches its renderers off and keeps their look for when it shows again.
    roof->SetEnabled(false);
    EXPECT_FALSE(roof->isActiveAndEnabled());
    roof->SetColor(glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    roof->SetEnabled(true);
    EXPECT_EQ(roof->Shape(), PrimitiveShape::Cone);
    EXPECT_TRUE(Near(roof->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f)));
    // Recolouring the roof must not reach another renderer made from the same template.
    EXPECT_TRUE(Near(base->Color(), glm::vec4(1.0f)));
}

TEST_F(PrimitiveRendererSceneTest, ABrokenRendererStopsTheTemplate) {
    // The key is spelt "colour" while the renderer reads "color". One unknown field is enough to
    // refuse the whole template.
    WriteTemplate("Broken", R"({"name": "Broken", "children": [{"id": "lamp",
        "components": [{"type": "PrimitiveRenderer", "shape": "Sphere", "colour": "#FFFFFF"}]}]})");
    // Has to exist before Instantiate, because the error is logged during that call.
    platform::LogCapture capture;
    EXPECT_EQ(world.engine().Instantiate("Broken"), nullptr);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "field 'colour': unknown field"));
}

}  // namespace
