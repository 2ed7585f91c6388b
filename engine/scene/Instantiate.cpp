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

    // Parents are copied before their children, so each copy can be attached as it is made.
    struct Pending {
        const SceneObject* from;
        SceneObject* parent;
    };
    std::vector<Pending> stack{{&source, parent}};
    SceneObject* root = nullptr;
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        const SceneObject& from = *p.from;
        SceneObject& to = newObject(root ? from.name() : from.name() + "(Clone)", p.parent, false);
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
        const auto& kids = from.transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->object().isDestroyed()) stack.push_back({&(*it)->object(), &to});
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
