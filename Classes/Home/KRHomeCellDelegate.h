#pragma once

#include <memory>

class KRHomeMessage;

// The delete button of a broadcast row; optional. Must be a QObject; held weakly.
class KRHomeCellDelegate {
public:
    virtual ~KRHomeCellDelegate() = default;
    virtual void KRHCD_onClickDeleteHomeMessage(
        const std::shared_ptr<const KRHomeMessage>& message) {
        (void)message;
    }
};
