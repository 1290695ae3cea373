#pragma once

#include "UI/Lists/IndexPath.h"

// Told when a template row's play button starts or stops by a tap.
class KRVoiceStreamerDelegate {
public:
    virtual ~KRVoiceStreamerDelegate() = default;
    virtual void voiceStreamerAnimation(bool playing, const ui::IndexPath& path) = 0;
};
