// The order maps: drawing a map with 50 pins and a 2,000-point walking route, and one card of
// the unfinished-orders strip settling (the bubble drawn anew, the map sent to its pin).
#include "Map/AnnotationView.h"
#include "Map/MapView.h"
#include "Map/PointAnnotation.h"
#include "Order/Maps/KRUnfinishedMapController.h"
#include "UI/Lists/Carousel.h"
#include "UI/Views/Image.h"
#include "UI/Views/Snapshot.h"
#include "UI/Views/Window.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Both benchmarks place their pins, route and orders as small offsets from this point and centre
// the map on it, so what they draw lies around the middle of the view.
constexpr map::Coordinate kBenchCentre{31.2304, 121.4737};

// Pins with the order pin's picture, the route as a red line.
class BenchMapLook : public QObject, public map::MapViewDelegate {
public:
    map::AnnotationView* mapViewViewForAnnotation(map::MapView* mapView,
                                                  map::Annotation* annotation) override {
        // A null return means that no view was handed back for reuse, and only then is one built,
        // under the same "pin" identifier that is asked for here.
        map::AnnotationView* view = mapView->dequeueReusableAnnotationView("pin");
        if (!view) {
            view = new map::AnnotationView(annotation, "pin");
        }
        // Set outside the branch, so a reused view and a new one both end up with the picture.
        view->setImage(ui::Image::named(QStringLiteral("home_location_green")));
        return view;
    }
    std::optional<map::OverlayRenderer> mapViewRendererForOverlay(map::MapView*,
                                                                  map::Overlay*) override {
        return map::OverlayRenderer{5.0, QColor(Qt::red), QColor()};
    }
};

void DrawFiftyPinsAndARoute(benchmark::State& state) {
    ui::Window window;
    window.makeKeyAndVisible();
    BenchMapLook look;
    auto* mapView = new map::MapView(QRectF(0, 64, 375, 603));
    mapView->setDelegate(&look);
    window.addSubview(mapView);
    mapView->setCenterCoordinate(kBenchCentre, false);
    QList<map::Annotation*> pins;
    for (int i = 0; i < 50; ++i) {
        // Ten latitudes by five longitudes: pin 0 stands at -0.0020, -0.0010 from the centre, pin
        // 25 on the centre itself and pin 49 at +0.0016, +0.0010.
        auto* pin = new map::PointAnnotation;
        pin->setCoordinate({kBenchCentre.latitude + 0.0004 * (i % 10 - 5),
                            kBenchCentre.longitude + 0.0005 * (i / 10 - 2)});
        pins << pin;
    }
    mapView->addAnnotations(pins);
    QList<map::Coordinate> walk;
    for (int i = 0; i < 2000; ++i) {
        // t runs from 0 to 0.9995, so the sine covers almost 12 radians, a little under two full
        // waves, while the longitude moves evenly from -0.004 to just short of +0.004.
        const double t = i / 2000.0;
        walk.append({kBenchCentre.latitude + 0.004 * std::sin(t * 12),
                     kBenchCentre.longitude - 0.004 + 0.008 * t});
    }
    mapView->addOverlay(new map::Polyline(walk));
    for (auto _ : state) {
        // Only the drawing is timed, since the map is filled before the loop. constBits() reads
        // the picture without detaching it, so no copy is added to the figure.
        const QImage picture = ui::Snapshot::render(mapView, 2);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(DrawFiftyPinsAndARoute)->Unit(benchmark::kMillisecond);

void OneCardSettles(benchmark::State& state) {
    ui::Window window;
    window.makeKeyAndVisible();
    QList<KRunfinishedList> orders;
    for (int i = 0; i < 3; ++i) {
        KRunfinishedList o;
        o.orderId = QStringLiteral("OD%1").arg(i);
        // Orders lie 0.002 degrees apart, the first on the centre. Narrowing to float moves a
        // point by less than 0.00001 degrees here, so the three stay distinct.
        o.sLat = float(kBenchCentre.latitude + 0.002 * i);
        o.sLon = float(kBenchCentre.longitude + 0.002 * i);
        o.time = QString::number(1772415000000LL + i * 600000LL);
        o.send = QStringLiteral("上海市/黄浦区/南京东路300号");
        o.receive = QStringLiteral("广州市天河区天河路208号");
        orders << o;
    }
    auto* screen = new KRUnfinishedMapController;
    screen->setUnGetOrders(orders);
    window.setRootViewController(screen);
    screen->mapView()->setCenterCoordinate(kBenchCentre, false);
    // Starting at 1 and wrapping after 2 gives 1, 2, 0, 1 and so on, so no two iterations in a row
    // ask for the same card.
    int next = 1;
    for (auto _ : state) {
        screen->carousel()->scrollToItemAtIndex(next, false);
        // Called directly after a scroll without animation, so the settling work runs inside the
        // timed iteration and waits for no event loop.
        screen->carouselDidEndScrollingAnimation(screen->carousel());
        next = (next + 1) % 3;
    }
}
BENCHMARK(OneCardSettles)->Unit(benchmark::kMicrosecond);

}  // namespace
