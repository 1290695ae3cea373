#pragma once

#include "Account/KRCompanyModel.h"
#include "UI/Views/View.h"

#include <optional>

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// One item of the company grid: a white panel with the company's logo and name, set in a
// grey ground so that thin lines part the items. With an odd number of companies the last
// line ends in a filler that shows nothing and takes no taps.
class KRCourierCompanyCell : public ui::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 70;

    explicit KRCourierCompanyCell(const QRectF& frame = QRectF());

    // The company shown; none for the filler.
    const std::optional<KRCompanyModel>& company() const { return company_; }
    void setCompany(const std::optional<KRCompanyModel>& company);
    qint64 modelcounts() const { return modelcounts_; }
    void setModelcounts(qint64 counts) { modelcounts_ = counts; }
    // Places the panel for the item at this position of a grid of modelcounts companies.
    void setupCellStyleWithIndex(qint64 index);
    qint64 index() const { return index_; }
    // The grid line of an item position.
    static qint64 rowsWithIndex(qint64 index) { return index / 2; }

    ui::View* containerView() const { return containerView_; }
    ui::ImageView* companyIconView() const { return companyIconView_; }
    ui::Label* companyNameLabel() const { return companyNameLabel_; }

private:
    std::optional<KRCompanyModel> company_;
    qint64 modelcounts_ = 0;
    qint64 index_ = -1;
    ui::View* containerView_;
    ui::ImageView* companyIconView_;
    ui::Label* companyNameLabel_;
};
