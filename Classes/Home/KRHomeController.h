#pragma once

#include "Base/BaseViewController.h"
#include "Home/KROrderListDelegate.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;

// The home screen at the root of the app's window. Once a courier has logged in it binds
// its own cancelled, closed and appointed monitors, but only while the app delegate has
// not bound them itself.
class KRHomeController : public BaseViewController,
                         public KROrderListDelegate,
                         public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRHomeController();
    ~KRHomeController() override;

    void KROLD_didStopRushOrder() override {}
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;

private:
    void userLoggedIn();
    KRInterface* monitor(std::unique_ptr<KRInterface>& slot);

    std::unique_ptr<KRInterface> monitorOrderCancelInterface_;
    std::unique_ptr<KRInterface> monitorOrderCloseInterface_;
    std::unique_ptr<KRInterface> monitorOrderAppointedInterface_;
};
