/*
 * Carries out the listeners stored in scene data and converts them to and from JSON. On loading,
 * prepareBinding checks an entry and normalises its target, and the read function then builds a
 * UiBinding relying on those checks. When an event fires, UiEvent::invoke raises the event counter
 * and passes each binding to runBinding, which looks the operation up by name on the target's
 * components. UiSystem compares the counter before and after a callback to learn whether listeners
 * may have run.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace engine::ui::detail {

namespace {
// A plain global without locking, so events must be sent and counted on one thread.
std::uint64_t g_eventsSent = 0;
}

std::uint64_t uiEventsSent() { return g_eventsSent; }

void noteUiEventSent() { ++g_eventsSent; }

// `reported` is both input and output: the caller keeps it between events, so a broken binding
// logs one message and not one for each event.
void runBinding(const UiBinding& binding, const Value& eventValue, const std::string& source, bool& reported) {
    SceneObject* target = binding.target.get();
    if (!target) return; // the target is gone: an empty entry, as for any weak reference
    // An unset argument lets the event's own value through; a set one replaces it.
    const Value& arg = std::holds_alternative<std::monostate>(binding.argument) ? eventValue : binding.argument;
    bool found = false;
    for (Component* c : target->getComponents<Component>()) {
        if (!binding.component.empty() && c->type().name() != binding.component) continue;
        const OperationInfo* op = c->type().operation(binding.operation);
        // Another component of the same object may still have the operation, so the search goes
        // on.
        if (!op) continue;
        // Set before the conversion, so an unsuitable argument is reported as such and not also as
        // a missing operation.
        found = true;
        Value converted;
        if (engine::detail::convertArg(arg, op->arg, converted)) op->call(*c, converted);
        else if (!reported) {
            reported = true;
            engine::detail::reportBadArg(c->type(), binding.operation, arg);
        }
        // At most one component is called, even if several have the operation. Leaving here also
        // means neither the component nor the target is touched after the call, which may have run
        // code that destroys them.
        break;
    }
    if (!found && !reported) {
        reported = true;
        log::error(cat(source, ": bound operation \"", binding.operation, "\" not found on ",
                       binding.component.empty() ? std::string("any component") : binding.component, " of \"",
                       target->name(), "\"; the binding does nothing"));
    }
}

} // namespace engine::ui::detail

namespace engine {

namespace {

using nlohmann::json;

// Returns false after a failed check. On success "operation" is a string and "target" exists,
// which the read function below takes for granted.
bool prepareBinding(json& value, ParseContext& context) {
    if (!value.is_object() || !value.contains("operation") || !value["operation"].is_string()) {
        context.error("expected a binding {\"target\": {\"object\": id}, \"component\": name, \"operation\": name, \"argument\": value}");
        return false;
    }
    for (const char* key : {"component"})
        if (value.contains(key) && !value[key].is_string()) {
            context.error(std::string("binding ") + key + " must be a string");
            return false;
        }
    // Only these kinds have a counterpart in argumentOf, which would turn an array or object into
    // an unset argument.
    if (value.contains("argument")) {
        const json& a = value["argument"];
        if (!(a.is_null() || a.is_boolean() || a.is_number() || a.is_string())) {
            context.error("binding argument must be null, a bool, a number or a string");
            return false;
        }
    }
    json target = value.contains("target") ? value["target"] : json(nullptr);
    if (!detail::prepareRef(target, context, detail::RefKind::Object, [](const Component&) { return true; })) return false;
    // Stored even when the key was absent, because reading a missing key from a const json object
    // is undefined behaviour.
    value["target"] = target;
    return true;
}

Value argumentOf(const json& a) {
    if (a.is_boolean()) return a.get<bool>();
    // Must precede is_number, which is also true for integers: 3 becomes an int, 3.0 a float. A
    // null reaches the end and gives an unset value, so the event's own value is passed.
    if (a.is_number_integer()) return static_cast<int>(a.get<long long>());
    if (a.is_number()) return a.get<float>();
    if (a.is_string()) return a.get<std::string>();
    return {};
}

void writeArgument(const Value& v, json& out) {
    if (const bool* b = std::get_if<bool>(&v)) out = *b;
    else if (const int* i = std::get_if<int>(&v)) out = *i;
    else if (const float* f = std::get_if<float>(&v)) out = *f;
    else if (const std::string* s = std::get_if<std::string>(&v)) out = *s;
}

} // namespace

const FieldType& FieldCodec<ui::UiBinding>::type() {
    static const FieldType t{
        "UI binding", &prepareBinding,
        [](const json& v, void* f, BuildContext& context) {
            // Needs a value that prepareBinding has accepted; "target" and "operation" are read
            // without checks.
            auto& b = *static_cast<ui::UiBinding*>(f);
            b.target = Ref<SceneObject>::fromId(detail::readRef(v["target"], context, detail::RefKind::Object));
            b.component = v.contains("component") ? v["component"].get<std::string>() : std::string();
            b.operation = v["operation"].get<std::string>();
            b.argument = v.contains("argument") ? argumentOf(v["argument"]) : Value{};
        },
        [](const void* f, DumpContext& context, json& out) {
            const auto& b = *static_cast<const ui::UiBinding*>(f);
            out = json::object();
            detail::writeRef(b.target.id(), detail::RefKind::Object, context, out["target"]);
            if (!b.component.empty()) out["component"] = b.component;
            out["operation"] = b.operation;
            // The test comes first because out["argument"] creates the key as soon as it is
            // evaluated. Left out, it reads back as unset.
            if (!std::holds_alternative<std::monostate>(b.argument)) writeArgument(b.argument, out["argument"]);
        },
        [](const void* from, void* to, CopyContext& context) {
            const auto& src = *static_cast<const ui::UiBinding*>(from);
            auto& dst = *static_cast<ui::UiBinding*>(to);
            dst = src;
            // The plain assignment copied the source's target id; replace it with the id the copy
            // context maps it to.
            dst.target = Ref<SceneObject>::fromId(context.remap(src.target.id()));
        },
        [](const void* a, const void* b) { return *static_cast<const ui::UiBinding*>(a) == *static_cast<const ui::UiBinding*>(b); }};
    return t;
}

// Every UiEvent<...> codec forwards its `bindings` member here, so events with different value
// types share one list format.
const FieldType& detail::uiEventFieldType() { return fieldTypeOf<std::vector<ui::UiBinding>>(); }

} // namespace engine
