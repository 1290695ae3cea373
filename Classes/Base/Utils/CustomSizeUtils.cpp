#include "CustomSizeUtils.h"

#include "UI/Text/LineBreaker.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <optional>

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
    // Line by line, a window of the text at a time: a long text from the service is measured
    // in time that grows with its length, and only down to the height asked for.
    ui::LineBreaker lines(text, font, option, size.width());
    qreal width = 0;
    qreal height = 0;
    while (const std::optional<ui::LineBreaker::Line> next = lines.next()) {
        const QTextLine& line = next->line;
        // The line's own height is rounded up to whole pixels; sizes here are not rounded,
        // and a line is as tall as the one-line size says.
        const qreal lineHeight = line.ascent() + line.descent();
        if (height > 0 && height + lineHeight > size.height()) {
            break;
        }
        height += lineHeight;
        width = qMax(width, line.naturalTextWidth());
    }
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
