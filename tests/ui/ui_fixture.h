// A scene with a UI system and one canvas on a 1080 x 1920 screen, where
// canvas units are pixels, and helpers to place elements and feed pointers.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/elements.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(1080, 1920);
        engine::Time::reset();
        scene.addSystem(ui);
    }
    void TearDown() override { engine::Screen::setSize(1080, 1920); }

    // An image element at `r` (lower-left corner and size) inside its parent.
    engine::GameObject& element(const std::string& name, engine::Rect r, engine::GameObject* parent = nullptr) {
        auto& object = engine::ui::makePanel(scene, (parent ? *parent : canvas).transform(), name);
        auto& rt = *object.getComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return object;
    }

    // Queues the inputs and runs one frame.
    void frame(std::initializer_list<engine::PointerInput> inputs) {
        for (const auto& in : inputs) ui.push(in);
        scene.step(1.0f / 60);
    }
    void tap(engine::Vec2 p) { frame({down(p), up(p)}); }

    static engine::PointerInput down(engine::Vec2 p) { return {engine::PointerInput::Type::Down, p}; }
    static engine::PointerInput move(engine::Vec2 p) { return {engine::PointerInput::Type::Move, p}; }
    static engine::PointerInput up(engine::Vec2 p) { return {engine::PointerInput::Type::Up, p}; }
    static engine::PointerInput cancel(engine::Vec2 p) { return {engine::PointerInput::Type::Cancel, p}; }

    engine::Scene scene;
    engine::UiSystem ui{scene};
    engine::GameObject& canvas = engine::ui::makeCanvas(scene, "canvas");
};

}  // namespace uitest
