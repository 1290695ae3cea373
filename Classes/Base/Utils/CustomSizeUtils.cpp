#include "CustomSizeUtils.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

QSizeF CustomSizeUtils::simpleSizeWithStr(const QString& text, const QFont& font) {
    if (text.isEmpty()) {
        return QSizeF(0, 0);
    }
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

QSizeF CustomSizeUtils::customSizeWithStr(const QString& text, const QFont& font,
                                          const QSizeF& size) {
    if (text.isEmpty()) {
        return QSizeF(0, 0);
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    qreal width = 0;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(size.width());
        // The line's own height is rounded up to whole pixels; sizes here are not rounded,
        // and a line is as tall as the one-line size says.
        const qreal lineHeight = line.ascent() + line.descent();
        if (height > 0 && height + lineHeight > size.height()) {
            break;
        }
        line.setPosition(QPointF(0, height));
        height += lineHeight;
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(width, height);
}

QRectF CustomSizeUtils::caculateTextViewFrame(const QTextEdit* textView) {
    if (!textView) {
        return QRectF();
    }
    QRectF frame = textView->geometry();
    frame.setHeight(textView->document()->size().height());
    return frame;
}

QSizeF CustomSizeUtils::getMainScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return QSizeF();
    }
    const QSizeF size = screen->size();
    const qreal longer = qMax(size.width(), size.height());
    const qreal shorter = qMin(size.width(), size.height());
    const bool landscape = screen->orientation() == Qt::LandscapeOrientation ||
                           screen->orientation() == Qt::InvertedLandscapeOrientation;
    return landscape ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
}
