#pragma once

#include "KRVoiceMould.h"
#include "KRVoiceStreamerDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Lists/TableViewCell.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"

#include <memory>

namespace clk {
class Timer;
}
namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

// A voice-template row: "模版N", the template's text, and a play button as wide as the
// recording is long that animates for as many seconds as it lasts.
class KRCallTemplateViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit KRCallTemplateViewCell(const QString& reuseIdentifier = QString());
    ~KRCallTemplateViewCell() override;

    void setCellForTemplate(const KRVoiceMould& mould, const ui::IndexPath& path);
    qreal messageForHeight() const;
    qreal cellForHeight() const { return messageForHeight() + 78; }
    qreal buttonVoiceWidth() const;

    void setDelegate(KRVoiceStreamerDelegate* delegate) { delegate_.reset(delegate); }
    KRVoiceStreamerDelegate* delegate() const { return delegate_.get(); }
    // The template text's look without its text: system 14, grey 51, wrapped at any
    // character, lines 5 apart.
    ui::AttributedText attributeDic() const;
    // The play animation's frames.
    static QList<ui::Image> voiceImages();
    QString strContent() const { return strContent_; }
    const KRVoiceMould& cellForTemplate() const { return cellForTemplate_; }
    ui::IndexPath cellPath() const { return cellPath_; }

    ui::Label* lblIndex() const { return lblIndex_; }
    ui::Label* lblText() const { return lblText_; }
    ui::Label* lblSecond() const { return lblSecond_; }
    ui::View* lblLine() const { return lblLine_; }
    ui::Button* btnVoice() const { return btnVoice_; }
    ui::ImageView* voiceImage() const { return voiceImage_; }
    bool isPlaying() const;
    qint64 tempSecond() const { return tempSecond_; }

    void layoutSubviews() override;

private:
    void onClickWithVoice();
    void toTopAnimationTimer();
    void stopPlaying();
    ui::AttributedText attributed() const;

    ui::Label* lblIndex_;
    ui::Label* lblText_;
    ui::Label* lblSecond_;
    ui::View* lblLine_;
    ui::Button* btnVoice_;
    ui::ImageView* voiceImage_;
    QString strContent_;
    KRVoiceMould cellForTemplate_;
    ui::IndexPath cellPath_;
    float screenWidth_;
    qint64 tempSecond_ = 0;
    std::unique_ptr<clk::Timer> timer_;
    core::WeakDelegate<KRVoiceStreamerDelegate> delegate_;
};
