#pragma once

#include "Clock/Timer.h"
#include "Fix.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// Where positions come from: the one location service of the phone, shared by every
// manager. Tests and other code feed fixes here, or replay them from a file; the switches
// the user holds (location services on, the app's authorisation) are set here too.
namespace loc {

class Source : public QObject {
    Q_OBJECT
public:
    static Source& shared();

    bool servicesEnabled() const { return servicesEnabled_; }
    void setServicesEnabled(bool enabled) { servicesEnabled_ = enabled; }

    AuthorizationStatus authorizationStatus() const { return status_; }
    // A change is announced through authorizationChanged.
    void setAuthorizationStatus(AuthorizationStatus status);
    // What the user answers the next time the app asks while nothing is decided yet;
    // "always" unless scripted otherwise.
    void setAuthorizationAnswer(AuthorizationStatus answer) { answer_ = answer; }
    // The app asks: when nothing is decided yet, the answer follows on the main loop.
    void requestAuthorization(AuthorizationStatus wanted);

    // A fix is announced at once; a timestamp of 0 becomes the clock's now.
    void feed(Fix fix);
    std::optional<Fix> lastFix() const { return last_; }
    // The compass: a magnetic heading in degrees clockwise from north, announced at once.
    void feedHeading(double magneticHeading);
    std::optional<double> lastHeading() const { return heading_; }
    // The location service fails (an ErrorCode) for everyone updating.
    void fail(int code);

    // Replays the fixes of a JSON file: an array of {"at": ms after the start of the replay,
    // "lat", "lon", "acc": metres, optional "age": ms by which the fix is already old when
    // it arrives}, "at" never decreasing. The fixes arrive on the clock layer's time.
    // Answers an empty text, or what is wrong with the file (nothing is replayed then).
    QString replayFile(const QString& path);
    void stopReplay();

    // Services on, nothing decided, no fixes or headings, no replay.
    void reset();

signals:
    void fixArrived(const loc::Fix& fix);
    void headingArrived(double magneticHeading);
    void failed(int code);
    void authorizationChanged(loc::AuthorizationStatus status);

private:
    Source();
    void replayNext();

    struct Planned {
        qint64 atMs;
        qint64 ageMs;
        Fix fix;
    };

    bool servicesEnabled_ = true;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    AuthorizationStatus answer_ = AuthorizationStatus::AuthorizedAlways;
    std::optional<Fix> last_;
    std::optional<double> heading_;
    QList<Planned> replay_;
    int replayIndex_ = 0;
    clk::Timer replayTimer_;
};

}  // namespace loc
