#pragma once

#include "KRMessageMould.h"

#include "UI/Lists/TableViewCell.h"
#include "UI/Text/TextLayout.h"

#include <QJsonObject>

namespace ui {
class Label;
}

// A row showing one service template: its number and its text, each blank to be filled in
// shown as an underlined gap. The row sizes itself to its text.
class KRChosseTemplateViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRChosseTemplateViewCell(const QString& reuseIdentifier);

    // Number "模版<n>" and the template's text with every parameter turned into a blank.
    void setCellMessageMould(const KRMessageMould& mould);
    // {"select", "index", "text"}: the number green while selected, the text's first blank
    // underlined.
    void setCellForTemplate(const QJsonObject& dict);

    qreal messageForHeight() const;
    qreal cellForHeight() const { return messageForHeight() + 35; }

    ui::Label* lblIndex() const { return lblIndex_; }
    ui::Label* lblText() const { return lblText_; }
    ui::Label* lblLine() const { return lblLine_; }
    QString strContent() const { return strContent_; }
    const KRMessageMould& cellMessageMould() const { return cellMessageMould_; }
    const QJsonObject& cellForTemplate() const { return cellForTemplate_; }

    void layoutSubviews() override;

private:
    void setItems();
    qreal indexWidth() const;
    void showText(const QList<ui::TextRange>& blanks);

    ui::Label* lblIndex_ = nullptr;
    ui::Label* lblText_ = nullptr;
    ui::Label* lblLine_ = nullptr;
    QString strContent_;
    QJsonObject cellForTemplate_;
    KRMessageMould cellMessageMould_;
    ui::AttributedText attributes_;
    qreal screenWidth_;
};
