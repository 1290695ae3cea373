#pragma once

#include "ChainTest.h"

#include "UI/Views/Window.h"

#include <QStringList>
#include <functional>
#include <memory>

class BaseNavController;
class KRCallBaseController;
class KRWaitingCallController;
namespace ui {
class TableView;
class TextField;
class View;
class ViewController;
}  // namespace ui

namespace krtest {

// The contact screens against devservice, driven by taps and keys on the app's window,
// with the phone's address book read from the fixture file (access granted at the prompt).
class CallTest : public ChainTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs the seeded courier 13800000000 in on the socket and keeps the record, as the app
    // finds a logged-in courier; the record goes when the test ends.
    void logInTheCourier();

    BaseNavController* stack() const { return stack_; }
    ui::ViewController* topScreen() const;
    // The screen presented over the app's stack, if any.
    ui::ViewController* presented() const;
    KRWaitingCallController* waitingScreen() const;

    // The cloud-call screen pushed on the stack, as the dispatch hub opens it.
    KRCallBaseController* openCallScreen();
    // Presses the dial pad's keys: "<" is the delete key.
    void dial(KRCallBaseController* screen, const QString& keys);

    void tapOn(ui::View* view);
    void tapRow(ui::TableView* table, int section, int row);
    void typeInto(ui::TextField* field, const QString& text);
    void typeKeys(const QString& text);
    void pressReturn();
    ui::View* focus() const;
    // Lets a push, pop or presentation slide to its end.
    void settle();

    QStringList messages() const;
    void clearMessages();
    // Usage events counted so far.
    QStringList events() const;

    // Drags the list up past its end and lets go, as the courier asks for more.
    void pullPastTheEnd(ui::TableView* table);

    // Bodies devservice received with the operation code, in order.
    QList<QJsonObject> bodiesWithCode(int code);
    // The "page" of each request with the operation code, in order.
    QList<int> pagesAsked(int code);
    bool waitForCode(int code, int count = 1);

    std::unique_ptr<ui::Window> window;

private:
    BaseNavController* stack_ = nullptr;
};

}  // namespace krtest
