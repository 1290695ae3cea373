/*
 * Plays one short local file through a QSoundEffect it owns; pause() stops it outright and
 * setPosition() does nothing, so no position is kept.
 */
#include "EffectPlayback.h"

#include <QSoundEffect>
#include <QUrl>

namespace audio {

EffectPlayback::EffectPlayback(const QString& path) : effect_(new QSoundEffect) {
    effect_->setSource(QUrl::fromLocalFile(path));
}

EffectPlayback::~EffectPlayback() {
    delete effect_;
}

void EffectPlayback::play() {
    effect_->play();
}

void EffectPlayback::pause() {
    effect_->stop();
}

void EffectPlayback::setPosition(qint64) {}

}  // namespace audio
