/*
 * Both lookups answer from the kept object while it passes the checks, and otherwise search again
 * and keep the result; after a miss, the next call searches again.
 */
#include "engine/scene/Lookup.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* NamedObject::find(const Scene& scene) {
    // A kept object can move to another scene during a load, so its scene is compared too.
    if (SceneObject* kept = m_kept.get();
        kept && &kept->scene() == &scene && kept->activeInScene() && kept->name() == m_name)
        return kept;
    m_kept = scene.findByName(m_name);
    return m_kept.get();
}

SceneObject* TaggedObject::find(const Scene& scene) {
    if (SceneObject* kept = m_kept.get();
        kept && &kept->scene() == &scene && kept->activeInScene() && kept->compareTag(m_tag))
        return kept;
    m_kept = scene.findWithTag(m_tag);
    return m_kept.get();
}

} // namespace engine
