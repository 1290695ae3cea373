#pragma once

#include "Network/KRInterface.h"
#include "QtPrinters.h"

#include <QList>
#include <QObject>
#include <functional>
#include <ostream>

inline void PrintTo(const KRError& error, std::ostream* out) {
    if (error.isNull()) {
        *out << "no error";
    } else {
        *out << "(\"" << error.domain().toStdString() << "\", " << error.code() << ')';
    }
}

namespace krtest {

// A caller of the facade that keeps every outcome it hears, in order.
class InterfaceRecorder : public QObject, public KRInterfaceDelegate {
public:
    struct Report {
        KRInterface* from = nullptr;
        KRResult result;
        KRError error;
    };

    void interface(KRInterface* from, const KRResult& result, const KRError& error) override {
        reports.append({from, result, error});
        if (onReport) {
            onReport(from, result, error);
        }
    }

    // Spins the loop until count reports have come (or realMs pass).
    [[nodiscard]] bool waitFor(qsizetype count, int realMs = 30000);

    QList<Report> reports;
    // Runs inside each report, after it is recorded.
    std::function<void(KRInterface*, const KRResult&, const KRError&)> onReport;
};

}  // namespace krtest
