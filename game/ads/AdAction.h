#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game::ads {

/// Something the advertising layer runs later for a component: a reward, a banner-close or
/// game-centre answer, an entry of the ad manager's timed callbacks. Its identity is its owner
/// and its name: two actions with the same owner component and the same name are the same
/// action, whatever functions they carry, so a component asking twice for "hide the notice"
/// asks for one thing. The owner is held weakly; once it is destroyed the action does nothing.
/// An action without an owner belongs to nobody and always runs. Main thread only.
class AdAction {
public:
    /// Nothing stored.
    AdAction() = default;
    /// The action `name` of `owner`.
    AdAction(engine::Component& owner, std::string name, std::function<void()> run);
    /// An action of nobody's (it always runs).
    AdAction(std::string name, std::function<void()> run);

    /// `fn` of `owner` as the action `name`.
    template <class C>
    static AdAction of(C& owner, std::string name, void (C::*fn)()) {
        C* target = &owner;
        return AdAction(owner, std::move(name), [target, fn] { (target->*fn)(); });
    }

    /// True when something is stored, even if its owner is gone since.
    explicit operator bool() const { return static_cast<bool>(m_run); }
    /// Runs it unless its owner is gone; true when it ran.
    bool run() const;
    bool ownerAlive() const;

    /// Same owner (or both nobody's) and same name.
    bool sameAs(const AdAction& other) const { return m_owner.id() == other.m_owner.id() && m_name == other.m_name; }
    const std::string& name() const { return m_name; }
    engine::HandleId owner() const { return m_owner.id(); }

private:
    engine::Ref<engine::Component> m_owner;
    std::string m_name;
    std::function<void()> m_run;
};

/// A receiver of native advert data, held like an AdAction. It is given the host's text, or
/// nothing at all (no data: no adverts, or none to show).
class AdReceiver {
public:
    using Fn = std::function<void(std::optional<std::string_view>)>;

    AdReceiver() = default;
    AdReceiver(engine::Component& owner, std::string name, Fn receive);
    AdReceiver(std::string name, Fn receive);

    explicit operator bool() const { return static_cast<bool>(m_receive); }
    /// Hands `data` over unless the owner is gone; true when it was handed over.
    bool receive(std::optional<std::string_view> data) const;
    const std::string& name() const { return m_name; }
    engine::HandleId owner() const { return m_owner.id(); }

private:
    engine::Ref<engine::Component> m_owner;
    std::string m_name;
    Fn m_receive;
};

} // namespace game::ads
