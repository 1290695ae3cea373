// The parcel tools' parts on their own: the dimming around the scan frame and the rows of the
// scanner, the result list and the upload.
#include "Gallery.h"

#include "Parcel/KRScanRecords.h"
#include "Parcel/Scanning/KRBackgroundRectangleView.h"
#include "Parcel/Scanning/KRScanCameraPipeline.h"
#include "Parcel/Scanning/KRScanNumberViewCell.h"
#include "Parcel/Scanning/KRScanResultCell.h"
#include "Parcel/Scanning/KRScanUploadViewCell.h"

#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"

#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

namespace parcelpartsgallery {

void courierOfItsOwn(QTemporaryDir& data) {
    gallery::courierLoggedIn(data, {{"corId", "SD1001"}, {"site", "张江站"}});
}

constexpr qint64 kMorning = 1772415000000;  // 2026-03-02 01:30 UTC, 09:30 in Beijing

// One index sets both the number and the time: 37 gives 7310012345637 at 10:07:37, which is 37
// times 61 seconds after 09:30. Keep it below 100, or the number grows by a digit.
QJsonObject numbered(qint64 type, int i) {
    return KRScanRecords::record(type,
                                 QStringLiteral("73100123456%1").arg(i, 2, 10, QLatin1Char('0')),
                                 kMorning + i * 61000);
}

// A parcel with its waybill label as the courier sees it upright through the camera.
ui::Image parcelPicture(const QSizeF& size, const QRectF& label) {
    // The lambda holds the size and the label by reference, so the drawing has to happen before
    // this call returns.
    return ui::Image::drawn(size, 2, [&](QPainter& painter) {
        painter.fillRect(QRectF(QPointF(), size), QColor(176, 134, 88));
        painter.fillRect(label, Qt::white);
        // A fixed seed, so the bars are the same on each run.
        QRandomGenerator random(7);
        qreal x = label.left() + 24;
        // Bars and gaps are 1.5, 3 or 4.5 wide. A bar may run past the stop by less than 4.5,
        // which the margin of 24 takes up. A label 48 wide or less gets no bars.
        while (x < label.right() - 24) {
            const qreal bar = 1.5 + random.bounded(3) * 1.5;
            // The bars and the number share the label's height. With a label 200 high the bars run
            // from 16 to 126 and the text box from 156 to 186. Below about 134 the two would
            // overlap.
            painter.fillRect(QRectF(x, label.top() + 16, bar, label.height() * 0.55), Qt::black);
            x += bar + 1.5 + random.bounded(3) * 1.5;
        }
        QFont font;
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(label.left(), label.bottom() - 44, label.width(), 30),
                         Qt::AlignCenter, QStringLiteral("7310012345678"));
    });
}

const gallery::Registrar overlayEntry(
    "parcel/overlay", "the dimming around the scan frame over a parcel's label", [] {
        auto window = gallery::shownWindow();
        const QSizeF size = window->bounds().size();
        // The hole comes from the pipeline's own calculation for this window size, so the entry
        // follows along if the scan frame changes.
        const QRectF hole = KRScanCameraPipeline::scanFrame(size);
        auto* picture = new ui::ImageView(QRectF(QPointF(), size));
        // The label is inset by 20 at the sides and 10 at the top and bottom, so a hole of 300 by
        // 200 holds a label of 260 by 180 with some cardboard showing around it.
        picture->setImage(parcelPicture(size, hole.adjusted(20, 10, -20, -10)));
        // The picture goes in before the overlay, because a later subview lies on top. In the
        // other order the picture would cover the dimming.
        window->addSubview(picture);
        auto* overlay = new KRBackgroundRectangleView(QRectF(QPointF(), size));
        overlay->setCurrentFrame(hole);
        overlay->setAlphaRectangle(0.7);
        window->addSubview(overlay);
        return window;
    });

// Rows laid one under the other from the top, each as wide as the window.
template <typename Cell, typename Fill>
void stack(ui::Window* window, qreal top, int count, Fill fill) {
    // Cell must have a default constructor and a kHeight; the caller names it, while Fill is
    // deduced. With a height of 60 and a top of 20 the rows start at 20, 80 and 140. A count of
    // zero adds nothing.
    for (int i = 0; i < count; ++i) {
        auto* cell = new Cell;
        fill(cell, i);
        // The frame is set after the filling, so the size given here is the one that stays.
        cell->setFrame(QRectF(0, top + i * Cell::kHeight, window->bounds().width(), Cell::kHeight));
        window->addSubview(cell);
    }
}

const gallery::Registrar numberCellEntry(
    "parcel/number-cell", "numbers just scanned, white on the dimmed camera picture", [] {
        auto window = gallery::shownWindow();
        // The dimmed cardboard the scanner's rows lie on.
        window->setBackgroundColor(QColor(53, 40, 26));
        stack<KRScanNumberViewCell>(window.get(), 20, 3, [](KRScanNumberViewCell* cell, int i) {
            cell->setCellWithNumber(numbered(2, i), {0, i});
        });
        return window;
    });

const gallery::Registrar resultCellEntry(
    "parcel/result-cell", "单号 and the courier's name, the delete button at the right", [] {
        static QTemporaryDir data;
        // The row shows the courier's name, so the login comes before any cell is filled. The
        // number rows above do without it.
        courierOfItsOwn(data);
        auto window = gallery::shownWindow();
        stack<KRScanResultCell>(window.get(), 20, 3, [](KRScanResultCell* cell, int i) {
            cell->setCellWithNumber(numbered(1, i), {0, i});
        });
        return window;
    });

const gallery::Registrar uploadCellEntry(
    "parcel/upload-cell", "单号, 收件员 and the scan's time; a record without time last", [] {
        static QTemporaryDir data;
        courierOfItsOwn(data);
        auto window = gallery::shownWindow();
        stack<KRScanUploadViewCell>(window.get(), 20, 3, [](KRScanUploadViewCell* cell, int i) {
            // Steps of 37 spread the times well apart: the first two rows are 09:30:00 and
            // 10:07:37.
            QJsonObject record = numbered(1, i * 37);
            if (i == 2) {
                // The key is taken out and not set to an empty text, so the cell meets a record in
                // which the time is really missing.
                record.remove(QStringLiteral("time"));
            }
            cell->setCellForNumber(record);
        });
        return window;
    });

}  // namespace parcelpartsgallery
