#pragma once
// Builds objects from a scene or template description, resolves the references between them
// and only then wakes them, so that no component ever sees a half-built file.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

#include "platform/scene/FieldReader.h"

namespace platform {

class Engine;
class Scene;
class Transform;
class GameObject;

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, Scene& scene, std::string file);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Builds one object description (possibly a template instance) under parent.
    GameObject& Build(const nlohmann::json& description, Transform* parent);
    // Resolves every reference without waking anything (content checks stop here).
    void ResolveReferences();
    // Resolves every reference and wakes the built objects. Throws ContentError; on any error
    // everything built so far is removed again without running a single hook.
    void Finish();

private:
    GameObject& BuildObject(const nlohmann::json& description, Transform* parent,
                            const std::string& scope, int depth);
    void BuildComponents(GameObject& object, const nlohmann::json& list, const std::string& scope,
                         const std::string& context);
    void Abandon();
    std::string Resolve(const std::string& scope, const std::string& id) const;

    struct Pending {
        std::string scope;
        std::string context;
        FieldReader::PendingReference reference;
    };

    Engine& engine_;
    Scene& scene_;
    std::string file_;
    std::vector<GameObject*> roots_;
    std::map<std::string, GameObject*> ids_;
    std::vector<Pending> pending_;
    int anonymous_ = 0;
    bool finished_ = false;
};

// The description of a template instance with the template's content expanded and the
// instance's overrides applied. Throws ContentError.
nlohmann::json ExpandTemplate(Engine& engine, const nlohmann::json& instance,
                              const std::string& context);

}  // namespace platform
