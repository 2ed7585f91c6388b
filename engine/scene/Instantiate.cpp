#include "engine/core/Log.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/Scene.h"

#include <unordered_map>

namespace engine {

namespace {

std::uint64_t keyOf(HandleId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

/// References into the copied tree lead to the copies; all others are kept.
class CopyMap final : public CopyContext {
public:
    HandleId remap(HandleId id) const override {
        auto it = m_map.find(keyOf(id));
        return it == m_map.end() ? id : it->second;
    }
    void add(HandleId from, HandleId to) { m_map.emplace(keyOf(from), to); }

private:
    std::unordered_map<std::uint64_t, HandleId> m_map;
};

} // namespace

SceneObject& Scene::instantiate(const SceneObject& source, std::optional<Vec3> position,
                                std::optional<Quat> rotation, SceneObject* parent) {
    if (parent && (parent->isTemplate() || parent->m_scene != this || parent->isDestroyed())) {
        log::error(cat("copy of \"", source.name(), "\" cannot go under \"", parent->name(),
                       "\": not an object of this scene; made a root instead"));
        parent = nullptr;
    }
    beginBuild();
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // The source tree is listed before anything is made: a copy placed inside its own source
    // would otherwise be met by the walk and copied again, without end. Parents come before
    // their children, so each copy can be attached as it is made.
    struct Part {
        const SceneObject* from;
        std::size_t parent; // index into parts; the root's is unused
    };
    std::vector<Part> parts;
    std::vector<Part> stack{{&source, 0}};
    while (!stack.empty()) {
        const Part p = stack.back();
        stack.pop_back();
        const std::size_t index = parts.size();
        parts.push_back(p);
        const auto& kids = p.from->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->object().isDestroyed()) stack.push_back({&(*it)->object(), index});
    }

    std::vector<SceneObject*> made(parts.size());
    SceneObject* root = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SceneObject& from = *parts[i].from;
        SceneObject* under = root ? made[parts[i].parent] : parent;
        SceneObject& to = newObject(root ? from.name() : from.name() + "(Clone)", under, false);
        made[i] = &to;
        if (!root) root = &to;
        to.setTag(from.tag());
        to.setLayer(from.layer());
        to.setActive(from.activeSelf());
        const Transform& ft = from.transform();
        to.transform().setLocalPosition(ft.localPosition());
        to.transform().setLocalRotation(ft.localRotation());
        to.transform().setLocalScale(ft.localScale());
        map.add(from.handle(), to.handle());
        for (const auto& c : from.components()) {
            if (c->isDestroyed()) continue;
            Component* copy = to.addComponent(c->type());
            copy->setEnabled(c->enabled());
            map.add(c->handle(), copy->handle());
            pairs.emplace_back(c.get(), copy);
        }
    }

    for (auto [from, to] : pairs) {
        for (const FieldInfo& f : from->type().fields()) {
            Component& src = const_cast<Component&>(*from);
            f.type->copy(f.address(src), f.address(*to), map);
        }
    }
    if (position && rotation) root->transform().setPositionAndRotation(*position, *rotation);
    else if (position) root->transform().setPosition(*position);
    else if (rotation) root->transform().setRotation(*rotation);
    endBuild();
    return *root;
}

} // namespace engine
