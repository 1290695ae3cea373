#pragma once

#include <QColor>
#include <QString>

// What the account screens share: the tests of a typed phone number and password, the
// lengths the fields keep to, and the colours that tell the courier what a control does.
class KRAccountRules {
public:
    // 11 characters behind the fixed "+86", beginning 13, 14, 15, 17 or 18.
    static inline const QString kMobilePattern = QStringLiteral("^1(3|4|5|7|8)\\d{9}$");
    // 6 to 16 ASCII letters and digits.
    static inline const QString kPasswordPattern = QStringLiteral("^[A-Za-z0-9]{6,16}+$");
    static constexpr int kPhoneLength = 11;
    static constexpr int kCaptchaLength = 6;
    static constexpr int kPasswordMinLength = 6;
    static constexpr int kPasswordMaxLength = 16;

    // The flow a captcha is asked for or checked in, which the service tells them apart by.
    enum CaptchaKind {
        RegistrationCaptcha = 1,
        ForgottenPasswordCaptcha = 2,
        RangeChangeCaptcha = 3,
        SiteChangeCaptcha = 4,
        CompanyChangeCaptcha = 5,
        // The current phone before a change of phone or company, and the new phone.
        PhoneCaptcha = 6,
    };

    // The whole text matches: the separated-parts test finds nothing outside a match (an
    // empty text is handed over whole, so it never passes).
    static bool matchesWhole(const QString& text, const QString& pattern);
    static bool isMobileNumber(const QString& text) { return matchesWhole(text, kMobilePattern); }
    static bool isPassword(const QString& text) { return matchesWhole(text, kPasswordPattern); }

    // Enabled primary buttons, the underline of the field being edited, a captcha button
    // that can be pressed.
    static QColor accentGreen() { return QColor(32, 198, 122); }
    // Disabled buttons, placeholders and hints.
    static QColor hintGrey() { return QColor(188, 188, 188); }
    // A running resend countdown.
    static QColor countdownGrey() { return QColor(153, 153, 153); }
    static QColor enteredText() { return QColor(51, 51, 51); }
    static QColor hairline() { return QColor(233, 233, 233); }
};
