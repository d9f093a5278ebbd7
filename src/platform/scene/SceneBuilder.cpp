/*
 * Turns JSON object descriptions into a live hierarchy in two phases. Build may be called
 * repeatedly; it creates objects and configures their components with constructed_ false, so
 * neither Awake nor OnEnable runs, while filling ids_ with objects by scoped id and pending_ with
 * references still to be looked up. Finish then resolves those references, marks everything
 * constructed and activates the roots. A builder destroyed before its references are resolved
 * takes its objects out of the scene again. Template instances are first expanded into plain
 * descriptions and then build through the same path.
 */
#include "platform/scene/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"

namespace platform {
namespace {

constexpr int kMaxTemplateDepth = 16;

const nlohmann::json& EmptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

glm::vec3 ReadVector(const nlohmann::json& value, const std::string& context, const char* field) {
    // A single number fills all three axes: 2 gives (2, 2, 2).
    if (value.is_number()) {
        const float all = value.get<float>();
        return glm::vec3(all);
    }
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        throw ContentError(context + ": field '" + field + "': expected three numbers [x, y, z]");
    }
    return glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

// Finds the description with this id inside a template tree (not inside nested instances).
nlohmann::json* FindById(nlohmann::json& description, const std::string& id) {
    // An empty id means the root of the tree, so an override without "object" changes the
    // template's top object.
    if (id.empty() || description.value("id", std::string()) == id) {
        return &description;
    }
    if (auto children = description.find("children");
        children != description.end() && children->is_array()) {
        for (auto& child : *children) {
            if (nlohmann::json* found = FindById(child, id)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Merges in order of rising priority: the template's own values, then overrides, then the
// instance's fields. Components and children are not replaced but extended. Returns a new
// description and leaves the instance as it was.
nlohmann::json ExpandTemplate(Engine& engine, const nlohmann::json& instance,
                              const std::string& context) {
    const std::string name = instance.at("template").get<std::string>();
    const std::string file = "templates/" + name + ".json";
    if (!engine.content().Exists(file)) {
        throw ContentError(context + ": field 'template': no template '" + name + "' (" + file +
                           ")");
    }
    nlohmann::json expanded = engine.content().Json(file);
    if (!expanded.is_object()) {
        throw ContentError(file + ": a template is one object description");
    }
    if (auto overrides = instance.find("overrides"); overrides != instance.end()) {
        if (!overrides->is_array()) {
            throw ContentError(context + ": field 'overrides': expected an array");
        }
        for (const auto& change : *overrides) {
            const std::string objectId = change.value("object", std::string());
            nlohmann::json* target = FindById(expanded, objectId);
            if (target == nullptr) {
                throw ContentError(context + ": field 'overrides': template '" + name +
                                   "' has no object '" + objectId + "'");
            }
            for (const char* key : {"active", "position", "rotation", "scale"}) {
                if (change.contains(key)) {
                    (*target)[key] = change[key];
                }
            }
            if (!change.contains("component")) {
                continue;
            }
            const std::string type = change["component"].get<std::string>();
            auto& components = (*target)["components"];
            auto match = std::find_if(components.begin(), components.end(),
                                      [&](const nlohmann::json& entry) {
                                          return entry.value("type", std::string()) == type;
                                      });
            if (match == components.end()) {
                throw ContentError(context + ": field 'overrides': object '" + objectId +
                                   "' of template '" + name + "' has no component " + type);
            }
            // Keys are merged one level deep: a 1 and b 2 updated with b 5 give a 1 and b 5, but a
            // nested object is replaced whole. Where a type occurs twice, only the first is
            // changed.
            match->update(change.value("fields", nlohmann::json::object()));
        }
    }
    for (const char* key : {"id", "name", "active", "layer", "position", "rotation", "scale"}) {
        if (instance.contains(key)) {
            expanded[key] = instance[key];
        }
    }
    // The name falls back from the instance to the template's root and then to the template name,
    // so an unnamed instance of "door" can end up as door.
    if (!instance.contains("name")) {
        expanded["name"] = expanded.value("name", name);
    }
    for (const char* key : {"components", "children"}) {
        if (auto extra = instance.find(key); extra != instance.end()) {
            for (const auto& entry : *extra) {
                expanded[key].push_back(entry);
            }
        }
    }
    return expanded;
}

SceneBuilder::SceneBuilder(Engine& engine, Scene& scene, std::string file)
    : engine_(engine), scene_(scene), file_(std::move(file)) {}

SceneBuilder::~SceneBuilder() {
    if (!finished_) {
        Abandon();
    }
}

GameObject& SceneBuilder::Build(const nlohmann::json& description, Transform* parent) {
    auto& container = parent != nullptr ? parent->children_ : scene_.roots_;
    // New objects are appended, so with 3 entries before a failed build, erasing from index 3
    // destroys the partial root and its subtree and leaves the older entries.
    const auto before = static_cast<std::ptrdiff_t>(container.size());
    try {
        GameObject& root = BuildObject(description, parent, "", 0);
        roots_.push_back(&root);
        return root;
    } catch (...) {
        container.erase(container.begin() + before, container.end());
        throw;
    }
}

std::string SceneBuilder::Resolve(const std::string& scope, const std::string& id) const {
    // Ids are looked up in the file (or template instance) that wrote them, then from the top.
    if (ids_.count(scope + id) != 0) {
        return scope + id;
    }
    return id;
}

// Returns the object made for description after building its subtree. The scope prefixes the ids
// written in the current file or template; depth counts template expansions, not levels of
// children.
GameObject& SceneBuilder::BuildObject(const nlohmann::json& description, Transform* parent,
                                      const std::string& scope, int depth) {
    if (!description.is_object()) {
        throw ContentError(file_ + ": an object description must be a JSON object");
    }
    const std::string id = description.value("id", std::string());
    if (description.contains("template")) {
        // Depths 0 to 15 may expand, so the 17th nested template is refused, which ends a template
        // that contains itself.
        if (depth >= kMaxTemplateDepth) {
            throw ContentError(file_ + ": object '" + scope + id +
                               "': templates nested too deeply "
                               "(does a template contain itself?)");
        }
        const nlohmann::json expanded =
            ExpandTemplate(engine_, description, file_ + ": object '" + scope + id + "'");
        // An instance "door1" at the top gives its contents the scope "door1/"; one without an id
        // gets "#" and a counter, so copies of one template don't clash over ids.
        const std::string instanceScope =
            scope + (id.empty() ? "#" + std::to_string(anonymous_++) : id) + "/";
        // If the template's root is itself an instance, expanded still holds its "template" key
        // and the recursion expands again.
        GameObject& object = BuildObject(expanded, parent, instanceScope, depth + 1);
        if (!id.empty()) {
            // Outside the instance the root is reached by this id; inside, the recursion has
            // registered it under the instance scope.
            ids_[scope + id] = &object;
        }
        return object;
    }

    const std::string name = description.value("name", id.empty() ? std::string("GameObject") : id);
    const std::string path = scope + (id.empty() ? name : id);
    const std::string context = file_ + ": object '" + path + "'";
    // The object is already attached to the tree here, so a later throw relies on Build to remove
    // it.
    GameObject& object = scene_.CreateUnconstructed(name, parent);
    if (!id.empty()) {
        if (ids_.count(scope + id) != 0) {
            throw ContentError(context + ": field 'id': the id is used twice");
        }
        ids_[scope + id] = &object;
    }
    static const std::vector<std::string> known = {"id",       "name",     "active",   "layer",
                                                   "position", "rotation", "scale",    "components",
                                                   "children", "template", "overrides"};
    for (const auto& [key, value] : description.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw ContentError(context + ": field '" + key + "': unknown field");
        }
    }
    if (auto active = description.find("active"); active != description.end()) {
        if (!active->is_boolean()) {
            throw ContentError(context + ": field 'active': expected a boolean");
        }
        object.activeSelf_ = active->get<bool>();
    }
    if (auto layer = description.find("layer"); layer != description.end()) {
        if (!layer->is_number_integer()) {
            throw ContentError(context + ": field 'layer': expected an integer");
        }
        object.SetLayer(layer->get<int>());
    }
    if (auto position = description.find("position"); position != description.end()) {
        object.transform().SetLocalPosition(ReadVector(*position, context, "position"));
    }
    if (auto rotation = description.find("rotation"); rotation != description.end()) {
        object.transform().SetLocalEulerAngles(ReadVector(*rotation, context, "rotation"));
    }
    if (auto scale = description.find("scale"); scale != description.end()) {
        object.transform().SetLocalScale(ReadVector(*scale, context, "scale"));
    }

    BuildComponents(object, description.value("components", EmptyArray()), scope, context);
    const auto& children = description.value("children", EmptyArray());
    if (!children.is_array()) {
        throw ContentError(context + ": field 'children': expected an array");
    }
    for (const auto& child : children) {
        // Children share this object's scope and depth; only a template starts a new one.
        BuildObject(child, &object.transform(), scope, depth);
    }
    return object;
}

void SceneBuilder::BuildComponents(GameObject& object, const nlohmann::json& list,
                                   const std::string& scope, const std::string& context) {
    if (!list.is_array()) {
        throw ContentError(context + ": field 'components': expected an array");
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            throw ContentError(context +
                               ": field 'components': every component needs a \"type\" text");
        }
        const std::string type = entry["type"].get<std::string>();
        std::unique_ptr<Component> component = engine_.registry().Create(type);
        if (!component) {
            throw ContentError(context + ": field 'components': unknown component type '" + type +
                               "'");
        }
        const std::string componentContext = context + " component " + type;
        FieldReader reader(entry, componentContext);
        component->Configure(reader);
        // Configure must have read its fields by now, since whatever it left unread is reported as
        // an error.
        reader.FailOnUnreadFields();
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) {
                throw ContentError(componentContext + ": field 'enabled': expected a boolean");
            }
            component->enabled_ = enabled->get<bool>();
        }
        for (auto& reference : reader.TakePendingReferences()) {
            // The scope goes along because ids_ is not complete yet. The resolver may write into a
            // field of the component, whose address holds while its unique_ptr is moved below.
            pending_.push_back({scope, componentContext, std::move(reference)});
        }
        Component& added = *component;
        added.gameObject_ = &object;
        object.components_.push_back(std::move(component));
    }
}

// Runs after all objects exist, so a component may refer to one described later in the file or in
// another Build call.
void SceneBuilder::ResolveReferences() {
    for (Pending& pending : pending_) {
        const std::string key = Resolve(pending.scope, pending.reference.id);
        auto found = ids_.find(key);
        if (found == ids_.end()) {
            throw ContentError(pending.context + ": field '" + pending.reference.field +
                               "': no object with id '" + pending.reference.id + "'");
        }
        if (!pending.reference.resolve(*found->second)) {
            throw ContentError(pending.context + ": field '" + pending.reference.field +
                               "': object '" + pending.reference.id + "' has no " +
                               pending.reference.expected);
        }
    }
    pending_.clear();
}

void SceneBuilder::Finish() {
    // A failed reference throws while finished_ is still false, so the destructor removes the
    // objects and no hook has run.
    ResolveReferences();
    finished_ = true;
    std::vector<GameObject*> all;
    for (GameObject* root : roots_) {
        root->Visit(true, [&](const GameObject& object) {
            all.push_back(const_cast<GameObject*>(&object));
            return true;
        });
    }
    // All flags are set before the first activation: RefreshActive descends into children, and a
    // child still unconstructed would stay inactive; hooks may also touch other roots.
    for (GameObject* object : all) {
        object->constructed_ = true;
    }
    for (GameObject* root : roots_) {
        root->RefreshActive();
    }
}

void SceneBuilder::Abandon() {
    // Nothing has woken yet: taking the objects out again runs no hook.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        // The newest goes first, since a later root may have been built under an earlier one and
        // would be destroyed with it, leaving a dangling pointer.
        GameObject* root = *it;
        if (Transform* parent = root->transform().parent()) {
            std::erase_if(parent->children_,
                          [&](const auto& child) { return child.get() == root; });
        } else {
            // The unique_ptr that Detach returns is dropped, which destroys the root.
            scene_.Detach(*root);
        }
    }
    roots_.clear();
}

}  // namespace platform
