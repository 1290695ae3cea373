#pragma once

// The check in front of every feature that needs an approved, unlocked courier: the
// stored record decides, and a courier turned away is told why on the HUD.
class KRAccountGate {
public:
    // True when the stored courier is unlocked and approved (auth 3); otherwise shows
    // "您的账户已经被冻结" (locked) or "您的身份信息未审核通过，无法使用" and returns false.
    static bool passes();
};
