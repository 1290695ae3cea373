#pragma once

#include "KRMessageContentViewDelegate.h"

#include "Base/BaseViewController.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/TextLayout.h"
#include "UI/Text/TextView.h"

#include <QJsonArray>

class KRMessageContentView;
namespace ui {
class Button;
class CyclingLabel;
}  // namespace ui

// "编辑短信": the courier writes or picks the body inside the whole text, as it will be sent,
// while the prefix and the tail with the courier's phone number stay untouched and the text
// never grows past 70. Below, the templates: a tap puts one into the text, a swipe deletes
// it. "确定" makes the body the first template, the one the composer sends.
class KREditMessageController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public KRMessageContentViewDelegate,
                                public ui::TextViewDelegate {
    Q_OBJECT
public:
    KREditMessageController();
    ~KREditMessageController() override;

    ui::AttributedText splitPrefixLastMessage(const QString& body) const;
    ui::AttributedText getPrefixMessage() const;
    ui::AttributedText getLastMessage() const;
    QString getContentTextInTextView() const;

    KRMessageContentView* messageView();
    ui::TableView* tableView();
    ui::View* activityNewsView();
    ui::Button* btnMessage() const { return btnMessage_; }
    ui::CyclingLabel* cyclingLabel() const { return cyclingLabel_; }
    const QJsonArray& messagesArray() const { return messagesArray_; }

    // Text view.
    void textViewDidChangeSelection(ui::TextView* textView) override;
    bool textViewShouldChangeText(ui::TextView* textView, int location, int length,
                                  const QString& replacement) override;
    void textViewDidChange(ui::TextView* textView) override;

    // Templates.
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    bool canEditRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void commitEditingStyle(ui::TableView* tableView, ui::CellEditingStyle style,
                            const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    qreal heightForHeaderInSection(ui::TableView* tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    QString titleForDeleteConfirmationButton(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(ui::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void onClickFirstRightItem() override;

private:
    void initializeMessage();
    void showBody(const QString& body);
    // The text rebuilt around body, keeping the cursor at the body's end.
    void replaceBody(const QString& body);
    void applyClampedChange(int start, int end, const QString& replacement);
    void sortMessageArrayWithSelectedMessage(const QString& message);
    void deleteLocalMessage();
    void onClickShowMessageRule();
    QString messageAt(int row) const;

    QJsonArray messagesArray_;
    KRMessageContentView* messageView_ = nullptr;
    ui::TableView* tableView_ = nullptr;
    ui::View* activityNewsView_ = nullptr;
    ui::Button* btnMessage_ = nullptr;
    ui::CyclingLabel* cyclingLabel_ = nullptr;
};
