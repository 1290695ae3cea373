#pragma once

#include "UI/Lists/IndexPath.h"

class KRMsgListTableViewCell;

// Told when a failed row's "重新发送" link is tapped.
class KRMsgListTableViewCellDelegate {
public:
    virtual ~KRMsgListTableViewCellDelegate() = default;
    virtual void tableViewCellWithKRMsgList(KRMsgListTableViewCell* cell,
                                            const ui::IndexPath& path) = 0;
};
