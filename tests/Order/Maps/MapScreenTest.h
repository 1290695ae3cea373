#pragma once

#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Clock/ManualClock.h"
#include "Location/Source.h"
#include "Map/WalkRouteManager.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace mapscreentest {

class MapRoot : public BaseViewController {};

// A map screen pushed over a root screen on a window of its own, on the manual clock, with
// no position known and no route scripted before or after.
class MapScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::Application::shared().reset();
        loc::Source::shared().reset();
        window = std::make_unique<ui::Window>();
        stack = new BaseNavController(new MapRoot);
        stack->setNavigationBarHidden(true);
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        clock->advance(400);
    }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
        KRCenterCoordinate::setCenterCoordinateWithCoor({0, 0});
        loc::Source::shared().reset();
        map::WalkRouteManager::resetScripts();
        app::Application::shared().reset();
    }

    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
};

}  // namespace mapscreentest
