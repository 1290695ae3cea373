// The account screens: login, registration, the password forms and the phone checks.
#include "Gallery.h"

#include "Account/Changes/KRChangePassController.h"
#include "Account/Changes/KRChangePhoneNewController.h"
#include "Account/Changes/KRChangePhoneOldController.h"
#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRNewPassController.h"
#include "Account/Entry/KRRegisterController.h"
#include "Base/BaseNavController.h"

#include "UI/Text/Keyboard.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

namespace accountgallery {

// Puts the account screens into the gallery with sample values typed in. A static Registrar hands
// over a name, a description and a lambda, and the lambda creates the controller, wraps it through
// stackWith() in a navigation controller inside a shown window, and returns that window to its
// caller. Values the controller takes through setters go in before stackWith(), so they are there
// when the screen is shown; text fields are filled afterwards, through the raw pointer the lambda
// keeps. Some entries pass the window through settled() last, to drop the keyboard.
std::unique_ptr<ui::Window> stackWith(ui::ViewController* screen) {
    return gallery::windowWith(new BaseNavController(screen));
}

// The keyboard down, as after a tap on the background.
std::unique_ptr<ui::Window> settled(std::unique_ptr<ui::Window> window) {
    // No field may have the focus, in which case the responder is null and the window goes back
    // unchanged.
    if (ui::View* responder = ui::Keyboard::firstResponder()) {
        responder->resignFirstResponder();
    }
    return window;
}

// The window is returned without settled(), so a field that took the focus on opening keeps it in
// the picture.
const gallery::Registrar loginEntry("account/login", "phone and password over the login background",
                                    [] {
                                        auto* screen = new KRLoginController;
                                        // The fields are filled only after this call: the
                                        // window-made hook fires inside it, so a benchmark counts
                                        // the typing below as filling, not as construction.
                                        auto window = stackWith(screen);
                                        screen->phoneField()->setText("13800000000");
                                        screen->passwordField()->setText("123456");
                                        return window;
                                    });

const gallery::Registrar registrationEntry("account/register",
                                           "number, captcha and password, agreement line", [] {
                                               auto* screen = new KRRegisterController;
                                               auto window = stackWith(screen);
                                               screen->phoneField()->setText("13712345678");
                                               screen->captchaField()->setText("4821");
                                               // settled() takes the window by value, hence the
                                               // move; it comes after both setText() calls so that
                                               // nothing typed later can bring the focus back.
                                               return settled(std::move(window));
                                           });

const gallery::Registrar newPasswordEntry("account/new-password",
                                          "two lengths apart: confirm disabled", [] {
                                              auto* screen = new KRNewPassController;
                                              auto window = stackWith(screen);
                                              // Six characters here against five below, so the two
                                              // entries cannot match and the confirm button has
                                              // its disabled look.
                                              screen->firstPassField()->setText("abc123");
                                              screen->secondPassField()->setText("abc12");
                                              return settled(std::move(window));
                                          });

const gallery::Registrar changePasswordEntry("account/change-password",
                                             "old password and the new one twice", [] {
                                                 auto* screen = new KRChangePassController;
                                                 auto window = stackWith(screen);
                                                 // Only the old password gets a value; the two fields
                                                 // for the new one are shown as the screen opens
                                                 // them.
                                                 screen->oldPasswordField()->setText("123456");
                                                 return window;
                                             });

const gallery::Registrar checkPhoneEntry("account/check-phone",
                                         "the current phone, greyed, with its explanation", [] {
                                             auto* screen = new KRChangePhoneOldController;
                                             screen->setOldPhoneNumber("13800000000");
                                             // Both setters must run before stackWith(). True
                                             // picks the phone-change variant with its
                                             // explanation; the next entry passes false to the
                                             // same class for the variant without text.
                                             screen->setIsModifyPhone(true);
                                             auto window = stackWith(screen);
                                             screen->authCodeTextField()->setText("123");
                                             return window;
                                         });

const gallery::Registrar checkPhoneCompanyEntry("account/check-phone-company",
                                                "the same check for a company change: no text", [] {
                                                    auto* screen = new KRChangePhoneOldController;
                                                    screen->setOldPhoneNumber("13800000000");
                                                    screen->setIsModifyPhone(false);
                                                    // No field is touched after the window is made, so
                                                    // the lambda can return it directly and the captcha
                                                    // field stays as it opened.
                                                    return stackWith(screen);
                                                });

const gallery::Registrar forgetPasswordEntry("account/forget-password",
                                             "a forgotten password's phone check, counting down",
                                             [] {
                                                 auto* screen = new KRForgetPassController;
                                                 auto window = stackWith(screen);
                                                 screen->phoneTextField()->setText("13800000000");
                                                 // Started by hand once the screen is in its window,
                                                 // since no captcha is requested here. The gallery
                                                 // renders after a second of its clock, so the
                                                 // picture shows a countdown already under way.
                                                 screen->createCountDownView();
                                                 return settled(std::move(window));
                                             });

const gallery::Registrar newPhoneEntry("account/change-phone-new", "the new phone, save in the bar",
                                       [] {
                                           auto* screen = new KRChangePhoneNewController;
                                           // The old number goes in before the screen is shown and
                                           // differs from the one typed below, as a real change of
                                           // phone would have it.
                                           screen->setOldPhoneNumber("13800000000");
                                           auto window = stackWith(screen);
                                           screen->phoneTextField()->setText("13912345678");
                                           return window;
                                       });

}  // namespace accountgallery
