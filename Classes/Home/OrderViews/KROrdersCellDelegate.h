#pragma once

class KROrderDetail;
class KROrdersTableViewCell;

// The grab button of a grab-list row. Must be a QObject; held weakly.
class KROrdersCellDelegate {
public:
    virtual ~KROrdersCellDelegate() = default;
    virtual void KROC_ordersCell(KROrdersTableViewCell* cell, const KROrderDetail& orderDetail) = 0;
};
