#pragma once

#include "KRCallRecordList.h"

class KRCallRecordTable;

// The screen holding the records tab. Both optional. Must be a QObject; it is held weakly.
class KRCallRecordTableDelegate {
public:
    virtual ~KRCallRecordTableDelegate() = default;
    virtual void didSelectedUser(const KRCallRecordList& record, KRCallRecordTable* table) {
        Q_UNUSED(record);
        Q_UNUSED(table);
    }
    // After every reply of a records request.
    virtual void KRCRTD_didFinishRequestCallRecord() {}
};
