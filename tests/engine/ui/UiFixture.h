#pragma once

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace uitest {

using namespace engine;
using namespace engine::ui;

/// A headless runtime with a UI system (screen 800 × 600 unless changed) fed by scripted
/// pointers, and helpers to build UI trees in code.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        registerUiComponents(Registry::global());
        pointers = &h.runtime().addSystem(std::make_unique<ScriptedPointers>());
        ui = &h.runtime().addSystem(std::make_unique<UiSystem>());
        ui->setScreenSize({800, 600});
        ui->setPointerInput(pointers);
        h.load([](Scene&) {});
    }

    /// A root canvas with one canvas unit per pixel (or a scale-with-screen canvas).
    Canvas& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        SceneObject& o = h.scene().createObject(name);
        auto* c = o.addComponent<Canvas>();
        c->scaleMode = CanvasScaleMode::ConstantPixelSize;
        c->sortOrder = sortOrder;
        if (!o.getComponent<RectTransform>()) o.addComponent<RectTransform>();
        return *c;
    }

    /// An element under `parent` with point anchors at the parent's lower-left corner, its
    /// pivot there too, at `pos` with `size` (canvas units).
    RectTransform& element(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        SceneObject& o = h.scene().createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return *rt;
    }

    template <class T>
    T& with(RectTransform& rt) {
        return *rt.object().addComponent<T>();
    }

    test::Headless h;
    ScriptedPointers* pointers = nullptr;
    UiSystem* ui = nullptr;
};

inline ::testing::AssertionResult near2(Vec2 a, Vec2 b, float eps = 1e-3f) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

} // namespace uitest
