#include "support/TestEngine.h"

namespace testsupport {

TestEngine::TestEngine(std::filesystem::path contentRoot) : content_(std::move(contentRoot)) {
    auto clocks = std::make_unique<platform::SimulatedClocks>(1.7e9, 1000.0);
    clocks_ = clocks.get();
    engine_ = std::make_unique<platform::Engine>(registry_, content_, std::move(clocks));
    // Tests build their objects in code; a scene created directly stands for a loaded one.
    engine_->scenes().SetBuildList({"Test"});
    scene_ = engine_->scenes().CreateEmptyScene("Test");
}

}  // namespace testsupport
