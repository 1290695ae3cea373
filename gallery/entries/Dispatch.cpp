// The dispatch hub, with the sent-message records and the call recordings it opens.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Contact/KRDistributeController.h"
#include "Store/KRLocalMainParamUtils.h"

#include "UI/Window.h"

namespace dispatchgallery {

const gallery::Registrar hub(
    "contact/dispatch-hub", "three large entries with the price badge, two small entries", [] {
        KRLocalMainParamUtils::setMainParam(QJsonObject{{"callMoney", 15}});
        return gallery::windowWith(new BaseNavController(new KRDistributeController));
    });

}  // namespace dispatchgallery
