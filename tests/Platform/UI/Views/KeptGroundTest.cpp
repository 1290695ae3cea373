// A view redrawn every frame over views that stay as they are keeps a picture of them: once it
// holds still, a frame of it paints it alone, and the screen shows what Qt paints with every
// view painted in turn; what changes under it or beside it shows from its next frame on.
#include "Clock/ManualClock.h"
#include "UI/Text/Label.h"
#include "UI/Views/GradientLayer.h"
#include "UI/Views/Snapshot.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPainter>
#include <functional>
#include <map>
#include <memory>

namespace keptgroundtest {

// A square that moves a point a frame, half see-through.
class Mover : public ui::View {
public:
    Mover(const QRectF& frame, bool keeps) : ui::View(frame) {
        setKeepsGround(keeps);
        setUserInteractionEnabled(false);
    }
    void step() {
        ++frame_;
        update();
    }

protected:
    void draw(QPainter& painter) override {
        painter.fillRect(QRectF(10 + frame_ % 20, 10, 40, 40), QColor(0, 160, 0, 140));
    }

private:
    int frame_ = 0;
};

// A window with a gradient, a text under the top of a mover and beside it, and the mover.
struct Scene {
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>(QRectF(0, 0, 200, 200));
    ui::GradientLayer* gradient = new ui::GradientLayer(QRectF(0, 0, 200, 200));
    ui::Label* label = new ui::Label(QRectF(20, 40, 160, 24));
    Mover* mover;

    explicit Scene(bool keeps) : mover(new Mover(QRectF(40, 50, 100, 100), keeps)) {
        window->setBackgroundColor(Qt::white);
        gradient->setColors({QColor(37, 82, 114), QColor(44, 97, 135)});
        gradient->setStartPoint(QPointF(0, 0.5));
        gradient->setEndPoint(QPointF(1, 0.5));
        window->addSubview(gradient);
        label->setTextColor(Qt::white);
        label->setText(QStringLiteral("取件提醒"));
        window->addSubview(label);
        window->addSubview(mover);
        window->makeKeyAndVisible();
    }

    // What the window shows on the screen.
    QImage shown() const {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

class KeptGroundTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    // The same scene twice: its mover keeping its ground, and one that does not, painted with
    // every view under it each time.
    Scene kept{true};
    Scene plain{false};

    void SetUp() override { settle(); }

    // Lets Qt paint what is due, as the event loop does between frames.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            kept.mover->step();
            plain.mover->step();
            settle();
        }
    }
    // The screen as it should be: the plain scene, every view painted in turn.
    QImage expected() const { return ui::Snapshot::render(plain.window.get(), 1); }
};

TEST_F(KeptGroundTest, AFrameOfAViewHoldingItsGroundPaintsItAlone) {
    frames(2);  // two frames alike under it: it holds it
    krtest::PaintCount counter;
    frames(5);
    std::map<const QObject*, int> paints = counter.take();
    EXPECT_LE(krtest::farthestApart(kept.shown(), expected()), 1);
    EXPECT_EQ(paints[kept.mover], 5);
    EXPECT_EQ(paints[plain.gradient], 5) << "the plain scene paints its ground every frame";
    for (const QObject* other :
         {static_cast<const QObject*>(kept.window.get()),
          static_cast<const QObject*>(kept.gradient), static_cast<const QObject*>(kept.label)}) {
        EXPECT_EQ(paints[other], 0) << other->metaObject()->className();
    }
}

TEST_F(KeptGroundTest, WhatChangesUnderItOrBesideItShowsFromTheNextFrame) {
    struct Change {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Change changes[] = {
        {"a text reaching under it",
         [](Scene& s) { s.label->setText(QStringLiteral("派件提醒已更新")); }},
        {"the ground under all of it",
         [](Scene& s) {
             s.gradient->setColors({QColor(120, 40, 40), QColor(40, 40, 120)});
         }},
        {"a view laid under it",
         [](Scene& s) {
             auto* patch = new ui::View(QRectF(60, 90, 30, 30));
             patch->setBackgroundColor(Qt::yellow);
             s.window->insertSubviewBelow(patch, s.mover);
         }},
        {"a text beside it, cut at its edge",
         [](Scene& s) { s.label->setFrame(QRectF(20, 26, 160, 24)); }},
        {"the view moved", [](Scene& s) { s.mover->setFrame(QRectF(30, 60, 100, 100)); }},
        {"the view hidden and shown",
         [](Scene& s) {
             s.mover->setHidden(true);
             s.gradient->setColors({QColor(20, 20, 20), QColor(90, 90, 90)});
             settle();
             s.mover->setHidden(false);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        frames(3);
        c.change(kept);
        c.change(plain);
        settle();
        for (int i = 0; i < 3; ++i) {
            frames(1);
            EXPECT_LE(krtest::farthestApart(kept.shown(), expected()), 1) << "frame " << i;
        }
        // And it holds its new ground.
        krtest::PaintCount counter;
        frames(2);
        std::map<const QObject*, int> paints = counter.take();
        EXPECT_EQ(paints[kept.gradient] + paints[kept.label] + paints[kept.window.get()], 0);
    }
}

// A view laid over part of it from the start, as the login screen over home: what that view
// uncovers as it slides away shows what lies under, never a picture it has not yet taken.
TEST_F(KeptGroundTest, WhatAViewOverItUncoversShowsWhatLiesUnder) {
    std::map<Scene*, ui::View*> covers;
    for (Scene* scene : {&kept, &plain}) {
        auto* cover = new ui::View(QRectF(0, 0, 200, 100));
        cover->setBackgroundColor(Qt::white);
        scene->window->addSubview(cover);
        // Laid anew under it, so that it has seen nothing yet of what the cover hides.
        scene->mover->setFrame(QRectF(50, 50, 100, 100));
        covers[scene] = cover;
    }
    settle();
    frames(3);
    // Each time Qt has painted: a frame painted wrong and painted again at once shows all the
    // same, for as long as a frame shows.
    for (int step = 1; step <= 4; ++step) {
        for (const auto& [scene, cover] : covers) {
            cover->setFrame(QRectF(0, -25 * step, 200, 100));
            scene->mover->step();
        }
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
            EXPECT_LE(krtest::farthestApart(kept.shown(), expected()), 1)
                << "step " << step << ", pass " << pass;
        }
    }
}

}  // namespace keptgroundtest
