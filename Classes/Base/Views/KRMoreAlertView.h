#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Views/View.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>

namespace ui {
class Button;
class ScrollView;
class Window;
}  // namespace ui

class KRMoreAlertView;

class KRMoreAlertViewDelegate {
public:
    virtual ~KRMoreAlertViewDelegate() = default;
    virtual void krMoreAlertView(KRMoreAlertView* view, qint64 index) {
        Q_UNUSED(view);
        Q_UNUSED(index);
    }
};

// A drop-down menu under a small pointer: rows of titles (or icons with titles) on a dark
// rounded panel over the key window. Once shown the window owns it; it deletes itself when
// its fade-out ends. The delegate is held weakly.
class KRMoreAlertView : public ui::View {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 40;
    static constexpr double kFadeSeconds = 0.35;

    KRMoreAlertView(const QStringList& titles, KRMoreAlertViewDelegate* delegate, qreal top,
                    qreal center);
    // Entries with "title" and "imageIcon".
    KRMoreAlertView(const QJsonArray& images, KRMoreAlertViewDelegate* delegate, qreal top,
                    qreal center);

    void show();
    void dismissAlert() { removeSuperview(); }
    void removeSuperview();
    void didIsButton(ui::Button* row);

    bool isShowing() const { return isShowing_; }
    ui::View* viewContent() const { return viewContent_; }
    ui::View* pointer() const { return pointer_; }
    ui::ScrollView* panel() const { return panel_; }
    QList<ui::Button*> rows() const { return rows_; }

private:
    void build(const QJsonArray& entries, bool icons);

    core::WeakDelegate<KRMoreAlertViewDelegate> delegate_;
    QPointer<ui::Window> window_;
    qreal top_;
    qreal center_;
    bool isShowing_ = false;
    // Between show() and the end of its fade-in: a tap then closes it all the same.
    bool appearing_ = false;
    ui::View* viewContent_ = nullptr;
    ui::View* pointer_ = nullptr;
    ui::ScrollView* panel_ = nullptr;
    QList<ui::Button*> rows_;
};
