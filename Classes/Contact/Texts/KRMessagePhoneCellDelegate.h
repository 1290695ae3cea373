#pragma once

#include "UI/Lists/IndexPath.h"

#include <QString>

// Told when the delete button of a recipient row is tapped. Must be a QObject; it is held
// weakly.
class KRMessagePhoneCellDelegate {
public:
    virtual ~KRMessagePhoneCellDelegate() = default;
    virtual void KRMPCD_onClickDeletePhone(const QString& phone, const ui::IndexPath& indexPath) {
        Q_UNUSED(phone);
        Q_UNUSED(indexPath);
    }
};
