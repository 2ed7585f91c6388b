#pragma once

#include "engine/scene/FieldType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

/// A listener stored in a scene file: call `operation` on the component of `target` whose
/// class is `component` (any component that has the operation when empty). `argument` is
/// passed when set; otherwise the event's own value (a slider's value, a press flag) is.
struct UiBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    Value argument;
    bool operator==(const UiBinding& o) const {
        return target == o.target && component == o.component && operation == o.operation && argument == o.argument;
    }
};

namespace detail {
/// Runs one binding, logging (once per binding) when it names nothing callable.
void runBinding(const UiBinding& binding, const Value& eventValue, const std::string& source, bool& reported);
/// How many UI events have been sent so far: listeners may run any code, so the UI system
/// compares this around a control's callback to know whether the scene may have changed.
std::uint64_t uiEventsSent();
void noteUiEventSent();
} // namespace detail

/// Listeners of a UI event: functions added by code and operation bindings from scene data,
/// called in that order. Copies of a template copy the bindings, never the code listeners.
/// A listener may add or remove listeners; the change applies from the next call.
template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "UI events carry at most one value");

public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for removeListener.
    int addListener(Listener fn) {
        m_listeners.push_back({++m_nextId, std::move(fn)});
        return m_nextId;
    }
    void removeListener(int id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    /// Removes the code listeners; scene bindings stay.
    void removeAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size() + bindings.size(); }

    /// `source` names the sender in log lines ("Button on \"Play\"").
    void invoke(const std::string& source, Args... args) {
        detail::noteUiEventSent();
        const auto listeners = m_listeners;
        for (const Entry& e : listeners) e.fn(args...);
        Value v;
        if constexpr (sizeof...(Args) == 1) v = Value((args, ...));
        const auto current = bindings;
        m_reported.resize(current.size(), false);
        for (std::size_t i = 0; i < current.size(); ++i) {
            bool reported = m_reported[i];
            detail::runBinding(current[i], v, source, reported);
            if (i < m_reported.size()) m_reported[i] = reported;
        }
    }

    std::vector<UiBinding> bindings;

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    std::vector<bool> m_reported;
    int m_nextId = 0;
};

} // namespace engine::ui

namespace engine {

ENGINE_DECLARE_FIELD_CODEC(ui::UiBinding);

namespace detail {
const FieldType& uiEventFieldType();
} // namespace detail

/// A UI event in a scene file is its list of bindings.
template <class... Args>
struct FieldCodec<ui::UiEvent<Args...>> {
    static const FieldType& type() {
        static const FieldType t{"UI event", detail::uiEventFieldType().prepare, &read, &write, &copy, &equals};
        return t;
    }
    static void read(const nlohmann::json& value, void* field, BuildContext& context) {
        detail::uiEventFieldType().read(value, &static_cast<ui::UiEvent<Args...>*>(field)->bindings, context);
    }
    static void write(const void* field, DumpContext& context, nlohmann::json& out) {
        detail::uiEventFieldType().write(&static_cast<const ui::UiEvent<Args...>*>(field)->bindings, context, out);
    }
    static void copy(const void* from, void* to, CopyContext& context) {
        detail::uiEventFieldType().copy(&static_cast<const ui::UiEvent<Args...>*>(from)->bindings,
                                        &static_cast<ui::UiEvent<Args...>*>(to)->bindings, context);
    }
    static bool equals(const void* a, const void* b) {
        return static_cast<const ui::UiEvent<Args...>*>(a)->bindings == static_cast<const ui::UiEvent<Args...>*>(b)->bindings;
    }
};

} // namespace engine
