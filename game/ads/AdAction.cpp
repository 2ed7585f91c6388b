/*
 * Carries out stored callbacks: a call goes through only while a function is stored and the owner,
 * if one was given, still exists, and the result tells whether it ran.
 */
#include "game/ads/AdAction.h"

namespace game::ads {

AdAction::AdAction(engine::Component& owner, std::string name, std::function<void()> run)
    : m_owner(&owner), m_name(std::move(name)), m_run(std::move(run)) {}

AdAction::AdAction(std::string name, std::function<void()> run) : m_name(std::move(name)), m_run(std::move(run)) {}

// An empty id means no owner was given, which counts as alive; an id that no longer resolves means
// the owner is gone.
bool AdAction::ownerAlive() const { return m_owner.id().empty() || m_owner.get() != nullptr; }

bool AdAction::run() const {
    if (!m_run || !ownerAlive()) return false;
    m_run();
    return true;
}

AdReceiver::AdReceiver(engine::Component& owner, std::string name, Fn receive)
    : m_owner(&owner), m_name(std::move(name)), m_receive(std::move(receive)) {}

AdReceiver::AdReceiver(std::string name, Fn receive) : m_name(std::move(name)), m_receive(std::move(receive)) {}

bool AdReceiver::receive(std::optional<std::string_view> data) const {
    if (!m_receive || (!m_owner.id().empty() && !m_owner.get())) return false;
    m_receive(data);
    return true;
}

} // namespace game::ads
