#pragma once

#include <QJsonObject>
#include <optional>

// Typed settings in the user defaults, each under a key equal to its name. Integers read 0
// until first written; dictionaries read no value until set, and setting none removes them.
class KRUserDefaults {
public:
    static KRUserDefaults& standardUserDefaults();

    quint64 krOrderListRushStatus() const;
    void setKrOrderListRushStatus(quint64 value);
    std::optional<QJsonObject> krOrderListRushOrderResult() const;
    void setKrOrderListRushOrderResult(const std::optional<QJsonObject>& value);
    qint64 krHomePageCommitLocationType() const;
    void setKrHomePageCommitLocationType(qint64 value);
    qint64 krHomePageAccountIsLocked() const;
    void setKrHomePageAccountIsLocked(qint64 value);
    std::optional<QJsonObject> krPersonalDetailInfoResult() const;
    void setKrPersonalDetailInfoResult(const std::optional<QJsonObject>& value);

    // The logout clean-up shared by the settings screen and the kicked-out path: the three
    // integers to -1 (the unsigned one then reads all ones), the two dictionaries to none.
    void clearAtLogout();

private:
    KRUserDefaults() = default;
};
