/*
 * Reads and writes the platform's selection where the clipboard supports one, and otherwise a
 * string kept in the process, with the same check in both directions so that a text set is read
 * back from the same place.
 */
#include "PrimarySelection.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

namespace {

QString& standIn() {
    static QString text;
    return text;
}

}  // namespace

QString PrimarySelection::text() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        return clipboard->text(QClipboard::Selection);
    }
    return standIn();
}

void PrimarySelection::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setText(text, QClipboard::Selection);
        return;
    }
    standIn() = text;
}

}  // namespace ui
