/*
 * Draws one recording as a table row. The subviews are created and placed once, from the screen
 * width, and each load then rewrites their texts and state, because a reused cell still carries
 * those of the row it showed before. The icon and the progress bar share the right edge and take
 * turns there, chosen by the record's status.
 */
#include "KRRecordListCell.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/CustomTimeUtils.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/ProgressView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

namespace recordcell {

QColor grey(int level) {
    return QColor(level, level, level);
}

}  // namespace recordcell

KRRecordListCell::KRRecordListCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier),
      recordPhoneLabel_(new ui::Label),
      recordTimeLabel_(new ui::Label),
      recordImageView_(new ui::ImageView),
      recordProgress_(new ui::ProgressView) {
    const qreal w = ui::Screen::width();
    setSelectionStyle(ui::CellSelectionStyle::None);

    // At a width of 375 the text runs from 15 to 270, the duration from 285 to 325 and the icon
    // from 340 to 360, so the three never overlap.
    recordPhoneLabel_->setFrame(QRectF(15, 18, w - 120, 16));
    contentView()->addSubview(recordPhoneLabel_);

    recordTimeLabel_->setFrame(QRectF(w - 90, 19, 40, 14));
    recordTimeLabel_->setFont(fonts::systemFont(14));
    recordTimeLabel_->setTextColor(recordcell::grey(153));
    recordTimeLabel_->setTextAlignment(Qt::AlignRight);
    contentView()->addSubview(recordTimeLabel_);

    recordImageView_->setFrame(QRectF(w - 35, 16, 20, 20));
    recordImageView_->setAnimationImages({ui::Image::named("call_playrecord_prefix"),
                                          ui::Image::named("call_playrecord_middle"),
                                          ui::Image::named("call_playrecord_last")});
    recordImageView_->setAnimationDuration(1.0);
    contentView()->addSubview(recordImageView_);

    // Has the icon's left edge and width and lies at mid-height of it, so one of the two must be
    // hidden whenever the other shows.
    recordProgress_->setFrame(QRectF(w - 35, 25, 20, 3));
    recordProgress_->setBackgroundColor(Qt::transparent);
    recordProgress_->setProgressTintColor(QColor(32, 198, 122));
    recordProgress_->setTrackTintColor(recordcell::grey(188));
    recordProgress_->setProgress(0.1f);
    recordProgress_->setHidden(true);
    contentView()->addSubview(recordProgress_);
}

void KRRecordListCell::loadRecordListCell(const KRRecord& record) {
    if (!CustomStringUtils::isBlankString(record.recordPhone)) {
        const QString when = CustomTimeUtils::getRecordTimeWithTimeInter(record.recordDate);
        const QString phone = record.recordPhone + QStringLiteral("   ");
        ui::AttributedText text{phone + when, fonts::systemFont(16), recordcell::grey(51), {}};
        // The range starts after the number and its three spaces: with 11 digits that is position
        // 14, and it covers the whole date text.
        text.ranges << ui::TextRange{int(phone.size()), int(when.size()), recordcell::grey(153),
                                     fonts::systemFont(14)};
        recordPhoneLabel_->setAttributedText(text);
    } else {
        recordPhoneLabel_->setText(QString());
    }
    recordTimeLabel_->setText(CustomStringUtils::isBlankString(record.recordTime)
                                  ? QString()
                                  : record.recordTime + QStringLiteral("秒"));

    // Back to a plain icon with no animation before the status is applied; otherwise a reused cell
    // could keep the bar or the moving icon of another recording.
    recordProgress_->setHidden(true);
    recordImageView_->setHidden(false);
    removeImageAnimations();
    switch (record.recordStatus) {
        case KRRecord::NotDownloaded:
            recordImageView_->setImage(ui::Image::named("call_recorddownload"));
            break;
        case KRRecord::Downloading:
            recordImageView_->setHidden(true);
            // The progress is a fraction of the whole, so 0.25 fills a quarter of the bar.
            recordProgress_->setProgress(float(record.recordDownloadProgress));
            recordProgress_->setHidden(false);
            break;
        case KRRecord::Downloaded:
            recordImageView_->setImage(ui::Image::named("record_play3"));
            break;
        case KRRecord::Playing:
            // Needs no still image: the frames were set in the constructor.
            addImageAnimations();
            break;
        default:
            break;
    }
}

void KRRecordListCell::addImageAnimations() {
    recordImageView_->startAnimating();
}

void KRRecordListCell::removeImageAnimations() {
    recordImageView_->stopAnimating();
}
