#include "KRNumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// Lays out shortest digits d1..dk with decimal exponent n (value = 0.d1..dk * 10^n) the way
// the service's engine does.
std::string layout(const std::string& digits, int n) {
    const int k = static_cast<int>(digits.size());
    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(n - k, '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, n) + '.' + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(-n, '0') + digits;
    } else {
        const int e = n - 1;
        out = digits.substr(0, 1);
        if (k > 1) {
            out += '.' + digits.substr(1);
        }
        out += e < 0 ? "e-" : "e+";
        out += std::to_string(e < 0 ? -e : e);
    }
    return out;
}

template <typename T>
std::string scriptText(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (value == 0) {
        return "0";  // -0 included
    }
    const std::string sign = value < 0 ? "-" : "";
    if (std::isinf(value)) {
        return sign + "Infinity";
    }
    // Shortest round-trip digits in scientific form: "d.ddde+XX" or "de-XX".
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    if (res.ec != std::errc()) {
        return "NaN";  // cannot happen with a buffer this size
    }
    std::string digits;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    int exponent = 0;
    if (p < res.ptr) {
        ++p;  // 'e'
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') {
            ++p;
        }
        std::from_chars(p, res.ptr, exponent);
        if (negative) {
            exponent = -exponent;
        }
    }
    return sign + layout(digits, exponent + 1);
}

}  // namespace

QString KRNumberText::fromDouble(double value) {
    return QString::fromStdString(scriptText(value));
}

QString KRNumberText::fromFloat(float value) {
    return QString::fromStdString(scriptText(value));
}

double KRNumberText::serviceDouble(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    // Read back the very text we print: a plain shortest conversion would print large floats
    // with all their integer digits (123456792, not 123456790) and give another double.
    const std::string text = scriptText(value);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}
