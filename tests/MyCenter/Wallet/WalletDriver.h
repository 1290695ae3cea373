#pragma once

#include "ChainTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <memory>

class BaseNavController;
class KRMyWalletViewController;
namespace ui {
class View;
class ViewController;
class Window;
}  // namespace ui

namespace krtest::wallet {

// The money screens against devservice, the approved courier 13800000000 (user 1001, 张三)
// logged in on the socket, on a window whose stack has the "my" page's stand-in at its root.
// Screens are pushed as the money road pushes them, then driven by taps and keys.
class WalletFlowTest : public krtest::ChainTest {
protected:
    static constexpr int kUserId = 1001;

    void SetUp() override;
    void TearDown() override;

    // Pushes the screen over what is on the stack and lets the push settle.
    void push(ui::ViewController* screen);
    ui::ViewController* top() const;
    template <class T>
    T* top() const {
        return qobject_cast<T*>(top());
    }
    int depth() const;
    void tapOn(ui::View* view);
    void tapBarRight();
    void tapBarLeft();
    // Taps the field, then types the keys ('\b' a backspace).
    void typeInto(ui::View* field, const QString& keys);
    void settle(int ms = 400);
    // Every request sent so far has had its own reply.
    void answeredSoFar();
    bool waitForCode(int code, int count = 1);
    QList<QJsonObject> bodiesWithCode(int code);
    // The texts of the messages shown on the window, oldest first; and letting them go.
    QStringList messages() const;
    void clearMessages();
    // Sets what devservice keeps for the courier (figures in yuan, "cards", "history", "flow").
    void setWallet(const QJsonObject& fields);
    // devservice's wallet of the courier: the figures, "binding", "cards", the newest history.
    QJsonObject serviceWallet();
    // The stored courier record with these keys changed, as the gates read it.
    void storeRecordWith(const QJsonObject& changes);
    // Overlays of the money screens on the window, shown or not.
    int overlaysOnWindow() const;
    // The bar's back to the wallet from the screen over it, the service keeping the wallet's
    // next figures back until released: the wallet on top, its request in.
    void backToWalletAnswerHeld(KRMyWalletViewController* wallet);

    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
    QJsonObject record;
};

}  // namespace krtest::wallet
