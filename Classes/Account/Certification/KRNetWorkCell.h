#pragma once

#include "UI/Lists/TableViewCell.h"

namespace ui {
class Label;
}

// A site of the site picker's list: its name and a hairline under it.
class KRNetWorkCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("NETWORKCELL");

    KRNetWorkCell();

    QString networkName() const { return networkName_; }
    void setNetworkName(const QString& name);
    ui::Label* netWorkNameLabel() const { return netWorkNameLabel_; }
    ui::View* lineView() const { return lineView_; }

private:
    QString networkName_;
    ui::Label* netWorkNameLabel_;
    ui::View* lineView_;
};
