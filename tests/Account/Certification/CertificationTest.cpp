/*
 * Drives the courier's certification through its real screens: personal data and photos, company,
 * site, work number and submission. The fixture builds on the account tests' service, clock and
 * window, and adds helpers that tap, wait and read back what was sent. The screens share one
 * process-wide record, KRSelfInfomation, and a saved form under "Complete_User_Info", so the tests
 * reset or inspect both. Many cases hold an answer back or fail it on purpose, then check that
 * what arrives late lands only where it belongs.
 */
#include "../Entry/AccountTest.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Account/Certification/KRCompleteInfoController.h"
#include "Account/Certification/KRNetworkSelectedController.h"
#include "Account/KRCompanyModel.h"
#include "Account/KRCompanySelectController.h"
#include "Account/KRCourierCompanyCell.h"
#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Base/Views/KRTextAlertView.h"
#include "Camera/Device.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "ImagePicker/ImagePickerController.h"
#include "KrBuildPaths.h"
#include "LiveObjects.h"
#include "Location/Source.h"
#include "Map/ReGeocodeSearch.h"
#include "Model/City.h"
#include "Model/KRSelfInfomation.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "Network/KRServiceConstants.h"
#include "Notifications/NotificationCenter.h"
#include "Parcel/Scanning/KRNumScanController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextView.h"
#include "UI/Views/ImageView.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <optional>

namespace certificationtest {

using krtest::waitUntil;

const QString kPhone = QStringLiteral("13800000000");
// Codes by which the tests find a request among those received: the submission, the list of
// companies and the list of sites for a region.
constexpr int kSubmit = 3001;
constexpr int kCompanies = 3004;
constexpr int kSites = 3035;
// Where the map knows the district (Beijing, Chaoyang) and where it knows nothing.
const KRCenterCoordinate::Coordinate kChaoyang{39.9219, 116.4431};
const KRCenterCoordinate::Coordinate kUnknownPlace{31.230416, 121.473701};
// Shanghai, Pudong, where company 7 has 张江站 (id 21) and 金桥站; Qingpu lies three districts on.
const KRCenterCoordinate::Coordinate kPudong{31.2050, 121.6020};

// Wider than high, so the square cut made before the upload can be seen: 60 by 40 has to come back
// as 40 by 40.
QImage photo() {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

// The region of the tree by names, as the site picker records it.
void storeRegion(const QString& province, const QString& city, const QString& area) {
    // Writes straight into the shared record. An unknown province leaves it as it was, while an
    // unknown city or district leaves the levels above it already set, so the names have to fit
    // the tree.
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    for (const KRProvinceList& p : City::proviceArray()) {
        if (p.name != province) {
            continue;
        }
        record.procvince = p;
        for (const QJsonValue& c : p.sub) {
            if (c[QStringLiteral("name")].toString() != city) {
                continue;
            }
            record.city = KRCityList(c.toObject());
            // Walks the districts of the city just stored, so the district can only be one that
            // belongs to it.
            for (const QJsonValue& a : record.city->sub) {
                if (a[QStringLiteral("name")].toString() == area) {
                    record.area = KRAreaList(a.toObject());
                }
            }
        }
    }
}

// A screen over another, to show that one again when it goes.
class Cover : public BaseViewController {};

// Puts the process-wide state the screens read into a known condition before each test and undoes
// it afterwards: the courier's record, the picker's scripted photo, the map's places and the
// permission to locate. The helpers wait for what they cause, so a test can read the result in its
// next line.
class CertificationTest : public krtest::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The record outlives a screen and a test, so a photo or company left from before would
        // otherwise be taken for this test's own.
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        imagepicker::ImagePickerController::setScriptedPhoto(photo());
        // Location is allowed unless a test says otherwise; those that deny it do so after this
        // set-up and before they open the site picker.
        loc::Source::shared().setServicesEnabled(true);
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::AuthorizedAlways);
    }
    void TearDown() override {
        // Everything static is put back here, as a test may have changed it and stopped half way
        // at a failed assertion. The base is torn down last, since this part stands on it.
        map::ReGeocodeSearch::resetPlaces();
        imagepicker::ImagePickerController::resetScript();
        imagepicker::ImagePickerController::setPhotoLibraryAvailable(true);
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::NotDetermined);
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        AccountTest::TearDown();
    }

    KRCompleteInfoController* openCompleteInfo() { return push(new KRCompleteInfoController); }
    // The flag is set before the push, so the picker already knows which road it is on when it
    // first shows.
    KRNetworkSelectedController* openSitePicker() {
        auto* picker = new KRNetworkSelectedController;
        picker->setIsFromCompleteInfo(true);
        return push(picker);
    }

    // Taps the photo, then the sheet's button (0 camera, 1 album, 2 cancel).
    void tapPhoto(KRCompleteInfoController* screen, ui::View* photoView, int button) {
        tapOn(photoView);
        settle();
        auto* sheet = screen->findChild<ui::ActionSheet*>();
        // A fatal assertion in a helper leaves only the helper; the test goes on after the call
        // and meets the missing sheet's consequences in its own checks.
        ASSERT_NE(sheet, nullptr);
        tapOn(sheet->buttonAtIndex(button));
        settle();
        settle();
    }
    // Picks a photo from the album and waits for its upload to land in the record's field.
    void uploadPhoto(KRCompleteInfoController* screen, ui::View* photoView,
                     QString KRSelfInfomation::*field) {
        // Button 1 is the album. The wait ends as soon as the field holds anything, so the field
        // has to be empty beforehand; otherwise it would return before the upload is answered.
        tapPhoto(screen, photoView, 1);
        ASSERT_TRUE(waitUntil(
            [field] { return !(KRSelfInfomation::shareSelfInfomation().*field).isEmpty(); }));
    }
    // Counts everything received since the service started for this test, so loops compare with a
    // number taken earlier instead of an absolute one.
    int uploads() { return int(received("upload").size()); }
    int sent(int code) { return int(receivedBodies(withCode(code)).size()); }
    // Needs at least one such request: last() on an empty list is not allowed, so callers first
    // wait for the request.
    QJsonObject lastSent(int code) { return receivedBodies(withCode(code)).last(); }
    // The sites shown, in order.
    static QStringList siteNames(KRNetworkSelectedController* picker) {
        QStringList names;
        for (const KRSiteModel& site : picker->arraySiteModel()) {
            names << site.siteName;
        }
        return names;
    }
    // A tap on the region strip, and the wheels it brings up.
    KRSelectPickerView* openWheels(KRNetworkSelectedController* picker) {
        tapOn(picker->regionView());
        settle();
        // Null when no panel came up, which the callers check for before they use it.
        return picker->selectPickerView();
    }
    // What the wheels show: the names of the rows at rest in the band.
    static QStringList shownOn(KRSelectPickerView* panel) {
        ui::PickerView* wheels = panel->pickerView();
        QStringList names;
        for (int c = 0; c < wheels->numberOfComponents(); ++c) {
            // Reads the title through the wheel's own delegate at the selected row, so it reports
            // the text the courier sees and not what the record holds.
            names << wheels->delegate()->titleForRow(wheels, wheels->selectedRowInComponent(c), c);
        }
        return names;
    }
    // The selected rows of province, city and district, in this order; {0, 0, 2} is the third
    // district of the first city.
    static QList<qint64> positions(KRNetworkSelectedController* picker) {
        return {picker->selectedPvIndex(), picker->selectedctIndex(), picker->selectedarIndex()};
    }
    // The site lists asked since the count-th, by their district.
    QStringList areasAskedFrom(int count) {
        // With the count taken before a step, the list holds exactly the requests that step
        // caused, in their order.
        QStringList areas;
        const QList<QJsonObject> asked = receivedBodies(withCode(kSites));
        for (qsizetype i = count; i < asked.size(); ++i) {
            areas << asked.at(i).value("areaId").toString();
        }
        return areas;
    }
    // The company-information screen on top submits; what went out with 0x06.
    QJsonObject submitCompanyInfo() {
        auto* form = top<KRCompanyInfoController>();
        EXPECT_NE(form, nullptr);
        // The expectation above records the failure but does not stop; this return keeps the
        // helper from using a missing form.
        if (!form) {
            return {};
        }
        // The count is taken before the tap, so the wait is for one more submission than there
        // was, even when an earlier pass of a loop already sent some.
        const int before = sent(kSubmit);
        tapOn(form->submitButton());
        EXPECT_TRUE(waitForReceived(withCode(kSubmit), before + 1));
        EXPECT_TRUE(allAnswered());
        settle();
        // When nothing new went out the result is empty, so the caller's comparisons fail instead
        // of passing on an older submission.
        return sent(kSubmit) > before ? callersPart(lastSent(kSubmit)) : QJsonObject();
    }
    void tapSite(KRNetworkSelectedController* picker, int row) {
        ui::TableView* table = picker->tableView();
        // Sites stand in section 1. The tap goes to the place of the row in window coordinates and
        // not to a cell, so it can also be aimed at a row that is no longer there.
        tapAt(table->convertRect(table->rectForRowAtIndexPath({1, row}), nullptr).center());
        settle();
    }
};

// The whole road: personal data with three uploads, the company, the site found by the map,
// the work number, one submission.
TEST_F(CertificationTest, FourScreensSubmitTheCertification) {
    logInThroughScreen(kPhone, "123456");
    // The place has to be known before the site picker opens, as the picker asks the map for it to
    // find the region.
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    uploadPhoto(info, info->iconView(), &KRSelfInfomation::headIcon);
    uploadPhoto(info, info->IDPhotoFrontView(), &KRSelfInfomation::cardIdImage);
    uploadPhoto(info, info->IDPhotoBackView(), &KRSelfInfomation::reCardImg);
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    // Three different addresses: no upload overwrote another's field.
    EXPECT_EQ(QSet<QString>({record.headIcon, record.cardIdImage, record.reCardImg}).size(), 3);
    const QJsonArray sentUploads = received("upload");
    ASSERT_EQ(sentUploads.size(), 3);
    for (const QJsonValue& upload : sentUploads) {
        const QString name = upload["headers"]["filenames"].toString();
        // The file name is 36 characters of upper-case hexadecimal digits and hyphens, the form of
        // a UUID, followed by ".jpeg".
        EXPECT_TRUE(QRegularExpression("^[0-9A-F-]{36}\\.jpeg$").match(name).hasMatch())
            << name.toStdString();
        EXPECT_EQ(upload["parts"][0]["type"].toString(), "image/jpeg");
    }
    EXPECT_TRUE(info->alertLabel()->hidden());
    // What was sent is the square cut of the 60 by 40 photo.
    QNetworkAccessManager network;
    // Fetches the avatar back from the address in the record, so the check covers what the service
    // stored and not what the screen meant to send.
    QNetworkReply* stored = network.get(QNetworkRequest(QUrl(record.headIcon)));
    ASSERT_TRUE(waitUntil([stored] { return stored->isFinished(); }));
    EXPECT_EQ(QImage::fromData(stored->readAll(), "JPEG").size(), QSize(40, 40));
    stored->deleteLater();

    info->nameField()->setText("张三丰");
    // Letters and digits both: an identity number may end in "X".
    EXPECT_EQ(info->IDField()->keyboardType(), ui::KeyboardType::NumbersAndPunctuation);
    // typeInto adds at the field's text, so the field is emptied first; a remainder would count
    // towards the limit of 18.
    info->IDField()->setText(QString());
    typeInto(info->IDField(), "11010519491231002X");
    EXPECT_EQ(info->IDField()->text(), "11010519491231002X");
    tapOn(info->nextButton());
    settle();
    auto* companies = top<KRCompanySelectController>();
    ASSERT_NE(companies, nullptr);
    EXPECT_TRUE(companies->isFromCompleteInfo());
    // The list comes from the service after the screen is up; tapping before it has arrived would
    // find no item.
    ASSERT_TRUE(waitUntil([&] { return companies->companys().size() == 3; }));
    tapOn(companies->itemAtIndex(0));
    settle();

    auto* sites = top<KRNetworkSelectedController>();
    ASSERT_NE(sites, nullptr);
    // The two sites listed for Chaoyang, the district the map gives for the place set at the
    // start.
    ASSERT_TRUE(waitUntil([&] { return siteNames(sites) == QStringList{"望京站", "三里屯站"}; }));
    tapSite(sites, 0);

    auto* form = top<KRCompanyInfoController>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->companyLabel()->text(), "顺达快递");
    // The label adds "网点" to the site's name for display only; the body checked below carries
    // "望京站" without it.
    EXPECT_EQ(form->networkLabel()->text(), "望京站网点");
    // Work numbers and waybills carry letters too.
    EXPECT_EQ(form->workNumField()->keyboardType(), ui::KeyboardType::NumbersAndPunctuation);
    EXPECT_EQ(form->expressNumField()->keyboardType(), ui::KeyboardType::NumbersAndPunctuation);
    form->workNumField()->setText(QString());
    form->expressNumField()->setText(QString());
    typeInto(form->workNumField(), "SD2024");
    typeInto(form->expressNumField(), "SF1234567890");
    tapOn(form->submitButton());
    ASSERT_TRUE(waitForReceived(withCode(kSubmit), 1));
    // The body of the single submission. It gathers what the four screens left in the record:
    // photos, identity, region, company, site and the two numbers.
    const QJsonObject body = callersPart(lastSent(kSubmit));
    const QJsonObject expected{
        {"expressNum", "SF1234567890"},
        {"avatar", record.headIcon},
        {"cardImage", record.cardIdImage},
        {"reCardImg", record.reCardImg},
        {"cardId", "11010519491231002X"},
        {"name", "张三丰"},
        {"mainAddr", "北京 北京市 朝阳区"},
        {"corId", "7"},
        {"siteId", "41"},
        {"siteName", "望京站"},
        {"workId", "SD2024"},
        {"provId", "110000"},
        {"townId", "110100"},
        {"areaId", "110105"},
        {"beginLon", "0"},
        {"beginLat", "0"},
        {"endLon", "0"},
        {"endLat", "0"},
    };
    // Compares the whole object, so a field too many fails as surely as one missing or wrong.
    EXPECT_EQ(body, expected);
    // The stored record turns to "1", under review, only when the answer has been handled; the way
    // back to the first screen is checked after that.
    ASSERT_TRUE(waitUntil([] { return KRLocalUserInfoUtils::getUserAuth() == QJsonValue("1"); }));
    settle();
    EXPECT_EQ(topScreen(), homeStack()->viewControllers().first());
    EXPECT_EQ(KRLocalUserInfoUtils::getUserCompany().toString(), "顺达快递");
    EXPECT_EQ(KRLocalUserInfoUtils::getUserName().toString(), "张三丰");
}

// A reply belongs to the photo it was sent for: tapping another photo while it travels does
// not move it there.
TEST_F(CertificationTest, AnUploadReplyLandsWhereItWasSentFor) {
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    // The next upload is received but its answer is held until releaseAwaited(), which leaves time
    // to tap another photo in between.
    service->control("POST", "fault", {{"code", "upload"}, {"mode", "wait"}, {"count", 1}});
    tapPhoto(info, info->iconView(), 1);
    ASSERT_TRUE(waitUntil([&] { return uploads() == 1; }));
    tapPhoto(info, info->IDPhotoFrontView(), 2);  // the card front, then cancel
    EXPECT_EQ(info->photoType(), KRCompleteInfoController::CardFront);
    EXPECT_EQ(releaseAwaited(), 1);
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    ASSERT_TRUE(
        waitUntil([&] { return !record.headIcon.isEmpty() || !record.cardIdImage.isEmpty(); }));
    EXPECT_FALSE(record.headIcon.isEmpty());
    EXPECT_TRUE(record.cardIdImage.isEmpty());
    // The card front still shows its placeholder picture: the tap and the cancel chose nothing for
    // it.
    EXPECT_TRUE(info->IDPhotoFrontView()->image() == ui::Image::named("personal_cardFront"));
    EXPECT_TRUE(info->alertLabel()->hidden());
    // The saved form gets the avatar along with the record, so it would survive leaving the
    // screen.
    EXPECT_EQ(defaults::value("Complete_User_Info")["avatar"].toString(), record.headIcon);
}

// Back while a photo uploads: the answer that comes after still puts the photo into the saved
// form, so the form opened again shows it instead of asking for it a second time.
TEST_F(CertificationTest, APhotoAnsweredAfterBackIsInTheFormOpenedAgain) {
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    service->control("POST", "fault", {{"code", "upload"}, {"mode", "wait"}, {"count", 1}});
    tapPhoto(info, info->IDPhotoFrontView(), 1);
    ASSERT_TRUE(waitUntil([&] { return uploads() == 1; }));
    // Leaves the form while its upload is still unanswered; the assertion below makes sure that it
    // has really gone from the top.
    tapBack();
    settle();
    ASSERT_NE(topScreen(), info);

    EXPECT_EQ(releaseAwaited(), 1);
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    ASSERT_TRUE(waitUntil([&] { return !record.cardIdImage.isEmpty(); }));
    settle();
    // The answer is written to the saved form although no form is on the screen, and no message
    // appears on the screen the courier went to.
    EXPECT_EQ(defaults::value("Complete_User_Info")["cardImage"].toString(), record.cardIdImage);
    EXPECT_TRUE(messages().isEmpty());

    // A copy, because record refers to the shared object that the next line clears.
    const QString address = record.cardIdImage;
    // With the record empty, the address found after reopening can only have come from the saved
    // form.
    KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
    info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().cardIdImage, address);
}

// An upload answered after a later pick: the answer of the same photo's earlier upload leaves
// the later photo in the record and the saved form, whether the later one was picked on the
// same visit or after going back and opening the form again; the answer of another photo's
// upload lands in its own photo beside the later one.
TEST_F(CertificationTest, AnUploadAnsweredAfterALaterPickLandsOnlyWhereNoLaterPickWent) {
    struct Case {
        const char* name;
        bool newVisit;
        bool samePhoto;  // the later pick is the avatar again, else the card front
    };
    // The four cases cross two questions: is the later pick for the same photo or another, and is
    // the form still the one of the first pick.
    const Case cases[] = {
        {"the avatar again, on the same visit", false, true},
        {"the avatar again, after back", true, true},
        {"the card front, on the same visit", false, false},
        {"the card front, after back", true, false},
    };
    krtest::LiveObjects objects;
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        // Going back saves the form, so each pass removes what the pass before left.
        defaults::remove("Complete_User_Info");
        KRCompleteInfoController* info = openCompleteInfo();
        ASSERT_NE(info, nullptr);
        const int before = uploads();
        // Only one answer is held, that of the first upload. The second is answered at once, so
        // the earlier answer arrives after the later one.
        service->control("POST", "fault", {{"code", "upload"}, {"mode", "wait"}, {"count", 1}});
        tapPhoto(info, info->iconView(), 1);
        ASSERT_TRUE(waitUntil([&] { return uploads() == before + 1; }));
        if (c.newVisit) {
            tapBack();
            settle();
            info = openCompleteInfo();
            ASSERT_NE(info, nullptr);
        }
        if (c.samePhoto) {
            // The avatar's field is still empty here, as its first upload has no answer yet, so
            // this wait really is for the second one.
            uploadPhoto(info, info->iconView(), &KRSelfInfomation::headIcon);
        } else {
            uploadPhoto(info, info->IDPhotoFrontView(), &KRSelfInfomation::cardIdImage);
        }

        EXPECT_EQ(releaseAwaited(), 1);
        // Waits until the late answer has been taken in. Without this the checks would pass just
        // because nothing had arrived yet.
        ASSERT_TRUE(httpAnswersTakenIn(objects));
        settle();
        const QJsonArray sent = received("upload");
        ASSERT_EQ(sent.size(), before + 2);
        // The service lists uploads in the order received, so index before is the held one and
        // before + 1 the later pick; "stored" gives the address each was answered with.
        const QString earlier = sent[before]["stored"][0].toString();
        const QString later = sent[before + 1]["stored"][0].toString();
        const QJsonObject form = defaults::value("Complete_User_Info").toObject();
        // Same photo: the later address stays although the earlier one was answered last. Another
        // photo: the avatar takes the earlier address, and the card front keeps the later one.
        EXPECT_EQ(record.headIcon, c.samePhoto ? later : earlier);
        EXPECT_EQ(form["avatar"].toString(), c.samePhoto ? later : earlier);
        if (!c.samePhoto) {
            EXPECT_EQ(record.cardIdImage, later);
            EXPECT_EQ(form["cardImage"].toString(), later);
        }
        if (!c.newVisit) {
            EXPECT_TRUE(info->alertLabel()->hidden()) << "the avatar is there";
        }
        tapBack();
        settle();
    }
}

// Three picks that come to nothing: no camera, no album, and a service that cannot be reached. The
// first two are only written to the console, the third shows a message, and none of them leaves an
// address in the record or the saved form.
TEST_F(CertificationTest, AFailedOrUnavailablePickChangesNothing) {
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    console::Capture lines;
    // The device is shared by the whole process, so its access is kept and put back before the
    // first check.
    const cam::Device::Access access = cam::Device::defaultDevice()->access();
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Absent);
    tapPhoto(info, info->iconView(), 0);
    imagepicker::ImagePickerController::setPhotoLibraryAvailable(false);
    tapPhoto(info, info->iconView(), 1);
    cam::Device::defaultDevice()->setAccess(access);
    EXPECT_TRUE(lines.contains("相机不可用"));
    EXPECT_TRUE(lines.contains("相册不可用"));
    imagepicker::ImagePickerController::setPhotoLibraryAvailable(true);
    // From here on requests go to a port where nothing answers, so the pick itself succeeds and
    // its upload fails.
    setServerAddress("apiBase", "http://127.0.0.1:1/");
    tapPhoto(info, info->iconView(), 1);
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"网络错误"});
    EXPECT_TRUE(KRSelfInfomation::shareSelfInfomation().headIcon.isEmpty());
    EXPECT_TRUE(defaults::value("Complete_User_Info")["avatar"].isUndefined());
    // The failed upload never reached the test service, and neither of the first two picks tried
    // one.
    EXPECT_EQ(uploads(), 0);
}

// Where the form gets its first values depends on the stored courier's auth: with 0 or no stored
// courier it is the saved form, with 4 the courier's own record, with 1 neither. Each case starts
// with both sources filled differently, so a wrong choice shows in the name and in the avatar.
TEST_F(CertificationTest, TheFormComesBackFromTheSavedFormOrARefusedRecord) {
    const QJsonObject saved{{"userName", "李四"},
                            {"cardId", "110101199003071234"},
                            {"avatar", "http://127.0.0.1:1/saved-avatar.jpeg"},
                            {"cardImage", "http://127.0.0.1:1/saved-front.jpeg"},
                            {"reCardImage", "http://127.0.0.1:1/saved-back.jpeg"}};
    struct Case {
        const char* name;
        std::optional<int> auth;  // no stored record when empty
        const char* userName;
        const char* avatar;
    };
    const Case cases[] = {
        {"not submitted: the saved form", 0, "李四", "http://127.0.0.1:1/saved-avatar.jpeg"},
        {"no record counts as not submitted", std::nullopt, "李四",
         "http://127.0.0.1:1/saved-avatar.jpeg"},
        {"refused: the stored record", 4, "王五", "http://127.0.0.1:1/record-avatar.jpeg"},
        {"under review: nothing", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        // Written anew for each case, as leaving the form saves it again with that case's values.
        defaults::setValue("Complete_User_Info", saved);
        KRLocalUserInfoUtils::removeLocalUserInfo();
        // An empty optional stores no courier at all, which is not the same case as auth 0 but has
        // to lead to the same form.
        if (c.auth) {
            KRLocalUserInfoUtils::setLocalUserInfo(
                QJsonObject{{"userId", 1001},
                            {"userKey", "dev-user-key-1001"},
                            {"phone", kPhone},
                            {"auth", *c.auth},
                            {"name", "王五"},
                            {"card", "310101199202021234"},
                            {"avatar", "http://127.0.0.1:1/record-avatar.jpeg"},
                            {"cardImage", "http://127.0.0.1:1/record-front.jpeg"},
                            {"reCardImage", ""}});
        }
        KRCompleteInfoController* info = openCompleteInfo();
        ASSERT_NE(info, nullptr);
        const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
        EXPECT_EQ(info->nameField()->text(), c.userName);
        EXPECT_EQ(record.headIcon, c.avatar);
        // The reminder to add an avatar is hidden exactly when there is one, so it shows in the
        // case under review.
        EXPECT_EQ(info->alertLabel()->hidden(), QString(c.avatar).size() > 0);
        // An empty optional compares unequal to 4, so the case without a record skips this block.
        if (c.auth == 4) {
            EXPECT_EQ(info->IDField()->text(), "310101199202021234");
            // The saved form does have a picture of the card's back. An empty field here shows
            // that it was not mixed into the refused record either.
            EXPECT_TRUE(record.reCardImg.isEmpty()) << "a blank entry is not used";
        }
        tapBack();
        settle();
    }
}

// Setting the fields saves nothing by itself; ending the app does. An identity number of blanks is
// left out of the saved form altogether, so only the name is found there.
TEST_F(CertificationTest, TheFormIsSavedWhenTheAppEnds) {
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    info->nameField()->setText("张三");
    info->IDField()->setText("  ");
    EXPECT_TRUE(defaults::value("Complete_User_Info").isUndefined());
    app::Application::shared().terminate();
    EXPECT_EQ(defaults::value("Complete_User_Info").toObject(),
              (QJsonObject{{"userName", "张三"}}));
}

// Each case has one thing wrong and expects the message for it; the last two are accepted and lead
// on to the company picker. The form stays the same throughout, so every pass sets name, number
// and photos anew.
TEST_F(CertificationTest, NextChecksTheFormInOrder) {
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    struct Case {
        const char* name;
        const char* number;
        bool photos;
        const char* shown;  // empty: the company picker follows
    };
    // Lengths other than 15 and 18 are refused, as the numbers with 16 and 17 digits show. At 18
    // only the last place may be a letter, and then only an X of either case: "…123x" passes and
    // "…123Y" does not. At 15 a letter is refused.
    const Case cases[] = {
        {"", "110101199003071234", true, "请输入姓名"},
        {"张三", "  ", true, "请输入身份证号"},
        {"张三", "110101199003071234", false, "请上传头像"},
        {"张", "110101199003071234", true, "请输入正确的姓名"},
        {"张 三", "110101199003071234", true, "请输入正确的姓名"},
        {"张a", "110101199003071234", true, "请输入正确的姓名"},
        {"张三", "1101011990030712", true, "身份证号为15或者18位"},
        {"张三", "11010119900307123", true, "身份证号为15或者18位"},
        {"张三", "11010119900307123Y", true, "请输入正确的身份证号"},
        {"张三", "11010119900307A", true, "请输入正确的身份证号"},
        {"张三", "110101900307123", true, ""},
        {"张三", "11010119900307123x", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.number);
        // record refers to the shared object, so this clears what the screen itself works with,
        // including a name taken over by an accepted case.
        record = KRSelfInfomation();
        if (c.photos) {
            // Any text counts as a photo here, as the check only asks whether an address is there.
            record.headIcon = "a";
            record.cardIdImage = "b";
            record.reCardImg = "c";
        }
        info->nameField()->setText(c.name);
        info->IDField()->setText(c.number);
        tapOn(info->nextButton());
        settle();
        if (QString(c.shown).isEmpty()) {
            EXPECT_TRUE(messages().isEmpty());
            ASSERT_NE(top<KRCompanySelectController>(), nullptr);
            // Name and number enter the record only when every check has passed, and exactly as
            // typed: the small "x" is kept.
            EXPECT_EQ(record.userName, c.name);
            EXPECT_EQ(record.cardId, c.number);
            tapBack();
            settle();
        } else {
            EXPECT_EQ(messages(), QStringList{c.shown});
            EXPECT_EQ(topScreen(), info);
            // After a refusal the record still has no name, so nothing of a faulty form is taken
            // along.
            EXPECT_TRUE(record.userName.isEmpty());
            clearMessages();
        }
    }
    // The photo checks come in their order.
    info->nameField()->setText("张三");
    info->IDField()->setText("110101199003071234");
    record = KRSelfInfomation();
    record.headIcon = "a";
    // The first pass has only the avatar and is asked for the card's front. The front is then
    // filled in, so the second pass is asked for the back.
    for (const char* shown : {"请上传身份证正面照片", "请上传身份证反面照片"}) {
        tapOn(info->nextButton());
        EXPECT_EQ(messages(), QStringList{shown});
        clearMessages();
        record.cardIdImage = "b";
    }
}

// Limits while typing, and what the saved form keeps. Text set by setText does not pass through
// the typing rule, so the tests use it to prepare a field and typeInto or typeKeys to try the
// rule.
TEST_F(CertificationTest, TypingKeepsTheNameToSixAndTheNumberToEighteenLettersAndDigits) {
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    // Twenty characters are typed and the first eighteen stay; the "X" at the end comes too late
    // to be taken.
    typeInto(info->IDField(), "1101011990030712345X");
    EXPECT_EQ(info->IDField()->text(), "110101199003071234");
    info->IDField()->setText("1234");
    // The keys go to the field that has the focus, still the identity number from the typing
    // above.
    typeKeys(" ");
    EXPECT_EQ(info->IDField()->text(), "1234") << "a blank is no letter or digit";
    typeInto(info->nameField(), "abcdefgh");
    EXPECT_EQ(info->nameField()->text(), "abcdef");
    // An emoji that would pass six goes whole, never half of it.
    info->nameField()->setText(QString());
    // The emoji takes two UTF-16 units, so five letters and the emoji make seven, one more than
    // the six allowed. Cutting at six would leave half a character.
    typeInto(info->nameField(), QString::fromUtf8("abcde\xF0\x9F\x98\x80"));
    EXPECT_EQ(info->nameField()->text(), "abcde");
    // Emptying a field keeps the saved value: the next visit finds it again.
    info->nameField()->setText("张三");
    tapBack();
    settle();
    info = openCompleteInfo();
    // Emptied and left: the name saved on the visit before is not replaced by an empty one.
    info->nameField()->setText(QString());
    tapBack();
    settle();
    EXPECT_EQ(defaults::value("Complete_User_Info")["userName"].toString(), "张三");
    info = openCompleteInfo();
    EXPECT_EQ(info->nameField()->text(), "张三");
}

// The grid has two columns, so three companies leave a gap that a fourth, empty item fills; with
// two companies there is none. The second half shows the picker again with a shorter list, to see
// the items follow it, and picks a company with no flag set.
TEST_F(CertificationTest, TheGridCompletesItsLastLineWithAnInertFiller) {
    logInThroughScreen(kPhone, "123456");
    auto* picker = push(new KRCompanySelectController);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picker->companys().size() == 3; }));
    ASSERT_EQ(picker->numberOfItems(), 4);
    // Two columns in a width of 375 give 187.5 each.
    const qreal half = 375.0 / 2;
    KRCourierCompanyCell* filler = picker->itemAtIndex(3);
    ASSERT_NE(filler, nullptr);
    EXPECT_FALSE(filler->company().has_value());
    EXPECT_TRUE(filler->companyNameLabel()->text().isEmpty());
    // The right column starts half a point in and is 187.5 - 0.5 = 187 wide. The left column
    // starts at 0 and is as wide, so the half points between them show as a line.
    EXPECT_EQ(filler->containerView()->frame(), QRectF(0.5, 0, half - 0.5, 70));
    EXPECT_EQ(picker->itemAtIndex(2)->containerView()->frame(), QRectF(0, 0.5, half - 0.5, 68.5));
    EXPECT_EQ(picker->itemAtIndex(1)->containerView()->frame(), QRectF(0.5, 1.0, half - 0.5, 68.5));
    tapOn(filler);
    // The tap on the filler picks nothing, so no company enters the record.
    EXPECT_TRUE(KRSelfInfomation::shareSelfInfomation().underCompanyId.isEmpty());

    // Back to the picker: asked again, now two companies in the cells of before.
    service->fault(
        kCompanies, "body",
        {{"body",
          QJsonObject{{"code", 200},
                      {"msg", ""},
                      {"corList", QJsonArray{QJsonObject{{"corId", "12"}, {"name", "中联快运"}},
                                             QJsonObject{{"corId", "9"}, {"name", "远通速运"}}}}}},
         {"count", 1}});
    // Covering the picker and uncovering it makes it appear again, and with that it asks for the
    // companies a second time. The prepared answer is used for that request.
    homeStack()->pushViewController(new Cover, false);
    settle();
    homeStack()->popViewController(false);
    settle();
    ASSERT_EQ(top<KRCompanySelectController>(), picker);
    ASSERT_TRUE(waitUntil([&] { return picker->companys().size() == 2; }));
    EXPECT_EQ(picker->numberOfItems(), 2);
    // Two items fit in one line, so the table is down from two rows to one.
    EXPECT_EQ(picker->collectionView()->numberOfRowsInSection(0), 1);
    for (int i = 0; i < 2; ++i) {
        KRCourierCompanyCell* item = picker->itemAtIndex(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->companyNameLabel()->text(), picker->companys().at(i).companyName);
        // Every item that carries a company has to take taps, whatever its cell showed with the
        // longer list.
        EXPECT_TRUE(item->userInteractionEnabled());
    }
    tapOn(picker->itemAtIndex(1));
    settle();
    // Item 1 of the second answer, so the tap goes by the new list and not by the one loaded
    // first.
    EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().underCompany, "远通速运");
    EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().underCompanyId, "9");
    EXPECT_EQ(topScreen(), picker) << "with neither flag the picker stays";
}

// The company and site lists with others around and between their entries (null, 5, "x",
// [], true): the pickers hold the companies and the sites only, in their order.
TEST_F(CertificationTest, ElementsThatAreNoDictionariesAreNoCompaniesOrSites) {
    logInThroughScreen(kPhone, "123456");
    // The service puts the foreign elements into its normal list, so the three companies
    // themselves are unchanged.
    service->fault(kCompanies, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
    auto* companies = push(new KRCompanySelectController);
    ASSERT_NE(companies, nullptr);
    // The companies are only read once the reply has been worked through; the count alone would
    // not tell whether more was to come.
    ASSERT_TRUE(replyHandled(kCompanies));
    settle();
    QStringList names;
    for (const KRCompanyModel& company : companies->companys()) {
        names << company.companyName;
    }
    EXPECT_EQ(names, (QStringList{"顺达快递", "远通速运", "中联快运"}));
    EXPECT_EQ(companies->numberOfItems(), 4) << "three and the filler";

    // With a company and a whole region in the record, the site picker asks for the sites as soon
    // as it opens, without the map.
    KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
    storeRegion("北京", "北京市", "朝阳区");
    service->fault(kSites, "wrong-kinds", {{"kind", "elements"}, {"count", 1}});
    KRNetworkSelectedController* sites = openSitePicker();
    ASSERT_NE(sites, nullptr);
    ASSERT_TRUE(replyHandled(kSites));
    settle();
    EXPECT_EQ(siteNames(sites), (QStringList{"望京站", "三里屯站"}));
    // The table has as many rows as there are sites, so no blank row stands for a foreign element.
    EXPECT_EQ(sites->tableView()->numberOfRowsInSection(1), 2);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

// The logo's address is built from the company's id, and the "logo" in the answer is not used. The
// id is percent-encoded into a single path segment: a slash becomes %2F and cannot start another
// directory, while "?" and "#" would otherwise begin a query or a fragment. Characters beyond
// ASCII are encoded as their UTF-8 bytes.
TEST(KRCompanyModel, TheLogoIsTheCompanyIdAsOnePathSegment) {
    struct Case {
        const char* id;
        const char* file;
    };
    const Case cases[] = {
        {"7", "7.png"},
        {"../7", "..%2F7.png"},
        {"a/b?c#d", "a%2Fb%3Fc%23d.png"},
        {"顺达", "%E9%A1%BA%E8%BE%BE.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const KRCompanyModel model =
            KRCompanyModel::companyModeloWithDict({{"corId", c.id}, {"name", "X"}, {"logo", "y"}});
        EXPECT_EQ(model.companyID(), c.id);
        EXPECT_EQ(model.companyLogo(), KRResourceServerBase() + "res/images/" + c.file);
        // Parsing the address again shows that the whole id stayed in the path.
        const QUrl url(model.companyLogo());
        EXPECT_TRUE(url.isValid());
        EXPECT_TRUE(url.query().isEmpty());
        EXPECT_TRUE(url.fragment().isEmpty());
    }
}

// A region already in the record is used as it stands: its three ids go out with the company's,
// and no search is started. The label shows city and district without the province.
TEST_F(CertificationTest, AStoredRegionNeedsNoMap) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
    storeRegion("北京", "北京市", "朝阳区");
    KRNetworkSelectedController* picker = openSitePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->regionText(), "北京市 朝阳区");
    ASSERT_TRUE(waitForReceived(withCode(kSites), 1));
    const QJsonObject body = lastSent(kSites);
    EXPECT_EQ(body["provId"].toString(), "110000");
    EXPECT_EQ(body["townId"].toString(), "110100");
    EXPECT_EQ(body["areaId"].toString(), "110105");
    EXPECT_EQ(body["corId"].toString(), "7");
    EXPECT_EQ(picker->searcher()->searchesStarted(), 0);
    ASSERT_TRUE(waitUntil([&] { return siteNames(picker).size() == 2; }));
    // With sites to list, the footer carries the way to type a site and the empty page stays
    // hidden.
    EXPECT_TRUE(picker->emptyView()->hidden());
    EXPECT_FALSE(picker->footerView()->hidden());
}

// The map's "北京市" has to be found in the tree as "北京". The region is good enough to ask for sites,
// though the label, which needs a city, still says that there is no location.
TEST_F(CertificationTest, TheMapsMunicipalityMatchesTheProvinceWithoutItsSuffix) {
    KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
    KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
    KRNetworkSelectedController* picker = openSitePicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitForReceived(withCode(kSites), 1));
    EXPECT_EQ(picker->searcher()->searchesStarted(), 1);
    // The map gives the municipality as province and no city.
    EXPECT_EQ(picker->regionText(), KRNetworkSelectedController::kNoLocation);
    const QJsonObject body = lastSent(kSites);
    EXPECT_EQ(body["provId"].toString(), "110000");
    EXPECT_EQ(body["areaId"].toString(), "110105");
    // Two blanks in the address: the city between them is empty, as the map gave none.
    EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().underAddress, "北京  朝阳区");
}

// A search is started but brings no region. The label stays empty, which differs from the
// no-location text, and without a region no sites are asked for.
TEST_F(CertificationTest, APlaceTheMapDoesNotKnowGetsNoAnswer) {
    KRCenterCoordinate::setCenterCoordinateWithCoor(kUnknownPlace);
    KRNetworkSelectedController* picker = openSitePicker();
    ASSERT_NE(picker, nullptr);
    settle();
    EXPECT_EQ(picker->searcher()->searchesStarted(), 1);
    EXPECT_TRUE(picker->regionText().isEmpty());
    EXPECT_EQ(sent(kSites), 0);
    EXPECT_TRUE(KRSelfInfomation::shareSelfInfomation().underAddress.isEmpty());
}

// With location denied the picker starts no search and says so at once. The courier opens the
// wheels and saves them unturned, which takes the first row of each: Beijing, its city and
// Dongcheng, 110101. That region is recorded, shown and asked for, and having no sites it brings
// up the empty page.
TEST_F(CertificationTest, WithoutLocationTheCourierTurnsUpTheRegion) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
    loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::Denied);
    KRNetworkSelectedController* picker = openSitePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->regionText(), KRNetworkSelectedController::kNoLocation);
    EXPECT_EQ(picker->searcher()->searchesStarted(), 0);
    KRSelectPickerView* wheels = openWheels(picker);
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->frame().top(), -KRNetworkSelectedController::kPickerRise);
    tapOn(wheels->saveButton());
    settle();
    EXPECT_EQ(picker->selectPickerView(), nullptr);
    ASSERT_TRUE(waitForReceived(withCode(kSites), 1));
    // The only request is the one after the save, so opening the picker without a region asked for
    // nothing.
    EXPECT_EQ(sent(kSites), 1) << "nothing was asked before the save";
    const QJsonObject body = lastSent(kSites);
    EXPECT_EQ(body["provId"].toString(), "110000");
    EXPECT_EQ(body["townId"].toString(), "110100");
    EXPECT_EQ(body["areaId"].toString(), "110101");
    const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    EXPECT_EQ(record.underAddress, "北京 北京市 东城区");
    // The district is an optional value, so its presence is checked before it is read.
    ASSERT_TRUE(record.area.has_value());
    EXPECT_EQ(record.area->areaId, 110101);
    EXPECT_EQ(picker->regionText(), "北京市 东城区");
    // Dongcheng has no sites: the empty page with its manual entry instead of the footer.
    ASSERT_TRUE(waitUntil([&] { return !picker->emptyView()->hidden(); }));
    EXPECT_TRUE(picker->footerView()->hidden());
    EXPECT_TRUE(siteNames(picker).isEmpty());
}

// The courier turns the wheels: a city without districts leaves an empty wheel, and saving it
// keeps the region as it was; a whole region is saved and asked for.
TEST_F(CertificationTest, WheelsOfALevelWithoutChildrenSaveNothing) {
    City::setResourcePath(QDir(QStringLiteral(KR_TEST_DATA_DIR)).filePath("city/city.json"));
    KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
    loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::Denied);
    KRNetworkSelectedController* picker = openSitePicker();
    // The test's own tree is only needed while the picker opens. The path is put back before the
    // assertion, so a failure there does not leave it behind for later tests.
    City::setResourcePath(QString());
    ASSERT_NE(picker, nullptr);
    // The wheels' middle row, 108 points below their top, and one wheel a third of the width.
    const qreal middle =
        667 - KRSelectPickerView::kPanelHeight + KRSelectPickerView::kBarHeight + 108;
    auto turn = [&](int component, int rows) {
        // The middle of a wheel: 375 / 6 = 62.5 for the first, three times that, 187.5, for the
        // second and 312.5 for the third.
        const qreal x = 375.0 / 6 * (2 * component + 1);
        // A row is 36 points high, and dragging upwards brings up later rows, hence the minus
        // sign.
        krtest::drag(window.get(), QPointF(x, middle), QPointF(x, middle - rows * 36), 20, 40);
        // Time for the wheel to come to rest on its row before the next one is turned.
        clock->advance(300);
    };
    struct Case {
        const char* name;
        int cityRows;  // how far the city wheel turns after the province wheel went to 江苏省
        const char* region;
        QJsonObject asked;  // empty: nothing asked for
    };
    const Case cases[] = {
        {"无区市 has no districts", 2, "无法定位 请选择城市", {}},
        {"南京市 玄武区",
         0,
         "南京市 玄武区",
         {{"provId", "320000"}, {"townId", "320100"}, {"areaId", "320102"}, {"corId", "7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRSelectPickerView* wheels = openWheels(picker);
        ASSERT_NE(wheels, nullptr);
        // Starts the province wheel from its first row in both passes, so that one step always
        // ends on 江苏省.
        wheels->pickerView()->selectRow(0, 0, false);
        turn(0, 1);
        if (c.cityRows > 0) {
            turn(1, c.cityRows);
        }
        // The third wheel follows the city: no rows for 无区市 and one for 南京市.
        EXPECT_EQ(wheels->pickerView()->numberOfRowsInComponent(2), c.asked.isEmpty() ? 0 : 1);
        tapOn(wheels->saveButton());
        settle();
        settle();  // the panel slides away
        EXPECT_EQ(picker->selectPickerView(), nullptr);
        EXPECT_EQ(picker->regionText(), c.region);
        if (c.asked.isEmpty()) {
            // Without a district the save neither records nor asks for anything, and the label
            // keeps the text it had before.
            EXPECT_EQ(sent(kSites), 0);
            EXPECT_FALSE(KRSelfInfomation::shareSelfInfomation().area.has_value());
            continue;
        }
        ASSERT_TRUE(waitForReceived(withCode(kSites), 1));
        EXPECT_EQ(callersPart(lastSent(kSites)), c.asked);
        EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().underAddress, "江苏省 南京市 玄武区");
    }
}

// Wheels turned and not saved leave the region the sites were listed for: a site tapped next
// is recorded with that region, not with the one the wheels were left on.
TEST_F(CertificationTest, AWheelTurnNotSavedLeavesTheRegionOfTheListedSites) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
    storeRegion("北京", "北京市", "朝阳区");
    // Two ways to close the panel without saving; both have to put back the region the wheels had
    // before.
    const struct {
        const char* name;
        bool onBackground;
    } cases[] = {{"取消", false}, {"the dimmed background", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KRNetworkSelectedController* picker = openSitePicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            return siteNames(picker) == QStringList{"望京站", "三里屯站"};
        }));
        KRSelectPickerView* wheels = openWheels(picker);
        ASSERT_NE(wheels, nullptr);
        krtest::turnWheel(window.get(), wheels->pickerView(), 0, 1);
        // Makes sure that the turn did reach the picker; otherwise there would be nothing to take
        // back.
        ASSERT_EQ(picker->selectedPvIndex(), 1) << "the wheel went to 天津";
        if (c.onBackground) {
            tapAt(QPointF(187, 200));  // above the panel
        } else {
            tapOn(wheels->cancelButton());
        }
        settle();
        settle();  // the panel slides away
        ASSERT_EQ(picker->selectPickerView(), nullptr);
        // The label and the list were never changed by the turn. The site tapped next is what
        // brings the region into play.
        EXPECT_EQ(picker->regionText(), "北京市 朝阳区");
        tapSite(picker, 0);
        ASSERT_NE(top<KRCompanyInfoController>(), nullptr);
        const KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
        EXPECT_EQ(record.underAddress, "北京 北京市 朝阳区");
        // All three levels have to be there before they are read below.
        ASSERT_TRUE(record.procvince && record.city && record.area);
        EXPECT_EQ(record.procvince->provinceId, 110000);
        EXPECT_EQ(record.city->cityId, 110100);
        EXPECT_EQ(record.area->areaId, 110105);
        EXPECT_EQ(record.underSiteId, "41");
        EXPECT_EQ(record.underSite, "望京站");
        // Back to the first screen, so the next pass opens a new picker. The region stays in the
        // record, as the tap has just stored it.
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// The map names the courier's place (Pudong) five seconds after the screen asks. What the
// courier did on the wheels meanwhile stands: a region saved stays, with its sites and what is
// submitted; wheels turned stay where they were turned, the place found is what the label
// shows, and a cancel comes back to it.
TEST_F(CertificationTest, TheMapsLateAnswerLeavesWhatTheCourierDidOnTheWheels) {
    logInThroughScreen(kPhone, "123456");
    // Each place has its coordinates, the names of province, city and district, and the delay of
    // the answer in milliseconds. The city is empty, as the map gives it for a municipality.
    map::ReGeocodeSearch::setPlaces(
        {{kPudong.latitude, kPudong.longitude, {"上海市", "", "浦东新区"}, 5000}});
    KRCenterCoordinate::setCenterCoordinateWithCoor(kPudong);
    // When the courier acts, measured against the map's answer: saving before it, or saving or
    // cancelling after it.
    enum class Then { SavedBefore, Save, Cancel };
    struct Case {
        const char* name;
        Then then;
        QString label;
        QString address;
        QList<qint64> positions;
        QStringList asked;
        QStringList sites;
        QJsonObject submitted;
    };
    const QJsonObject chaoyang{{"mainAddr", "北京 北京市 朝阳区"},
                               {"provId", "110000"},
                               {"townId", "110100"},
                               {"areaId", "110105"},
                               {"siteId", "41"}};
    // The requests tell the cases apart. Saved first, only 110105 is asked for, and the late
    // answer adds nothing. Saved afterwards, the map's 310115 comes first and the saved 110105
    // second. Cancelled, 310115 stays alone, and the wheels' positions return to Pudong's {8, 0,
    // 10}.
    const Case cases[] = {
        {"saved before the map answers",
         Then::SavedBefore,
         "北京市 朝阳区",
         "北京 北京市 朝阳区",
         {0, 0, 2},
         {"110105"},
         {"望京站", "三里屯站"},
         chaoyang},
        {"turned, the map answers, 保存",
         Then::Save,
         "北京市 朝阳区",
         "北京 北京市 朝阳区",
         {0, 0, 2},
         {"310115", "110105"},
         {"望京站", "三里屯站"},
         chaoyang},
        {"turned, the map answers, 取消",
         Then::Cancel,
         KRNetworkSelectedController::kNoLocation,
         "上海  浦东新区",
         {8, 0, 10},
         {"310115"},
         {"张江站", "金桥站"},
         {{"mainAddr", "上海 上海市 浦东新区"},
          {"provId", "310000"},
          {"townId", "310100"},
          {"areaId", "310115"},
          {"siteId", "21"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
        // Requests of the passes before are left out by counting from here.
        const int asked = sent(kSites);
        KRNetworkSelectedController* picker = openSitePicker();
        ASSERT_NE(picker, nullptr);
        KRSelectPickerView* wheels = openWheels(picker);
        ASSERT_NE(wheels, nullptr);
        // Two rows on in the district wheel leads from the first district, Dongcheng, to 朝阳区 at
        // row 2.
        krtest::turnWheel(window.get(), wheels->pickerView(), 2, 2);
        ASSERT_EQ(shownOn(wheels), (QStringList{"北京", "北京市", "朝阳区"}));
        if (c.then == Then::SavedBefore) {
            tapOn(wheels->saveButton());
            settle();
        }
        // Lets the map's delay of 5000 run out, so the answer comes in with the panel closed in
        // the first case and open in the others.
        clock->advance(5000);
        // One search in all: neither the turning nor a save starts another.
        ASSERT_EQ(picker->searcher()->searchesStarted(), 1);
        // In the first case the panel is already gone, so there are no wheels to look at.
        if (c.then != Then::SavedBefore) {
            EXPECT_EQ(shownOn(wheels), (QStringList{"北京", "北京市", "朝阳区"}))
                << "the wheels the courier turned stay";
            tapOn(c.then == Then::Save ? wheels->saveButton() : wheels->cancelButton());
        }
        settle();
        settle();  // the panel slides away
        ASSERT_EQ(picker->selectPickerView(), nullptr);
        ASSERT_TRUE(allAnswered());
        EXPECT_EQ(picker->regionText(), c.label);
        EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().underAddress, c.address);
        EXPECT_EQ(positions(picker), c.positions);
        EXPECT_EQ(areasAskedFrom(asked), c.asked);
        EXPECT_EQ(siteNames(picker), c.sites);
        // The tap on a site completes the region: on the cancel road the address had no city, and
        // the submission has "上海 上海市 浦东新区".
        tapSite(picker, 0);
        const QJsonObject body = submitCompanyInfo();
        // Only the fields named in the case are compared; the rest of the body is the concern of
        // the first test.
        for (auto key = c.submitted.begin(); key != c.submitted.end(); ++key) {
            EXPECT_EQ(body.value(key.key()), key.value()) << key.key().toStdString();
        }
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// The site picker opens on a point kept from before (Pudong) and asks the map for it; half a
// second later a login lands (the app's announcement once its auto-login is through) while
// the courier stands in Chaoyang, or has a stored region by then, or no location. Whichever
// search the map answers first, the screen ends on what the login found: the load's answer,
// landing after the login, is a place the courier has left.
TEST_F(CertificationTest, ALoginsRegionStandsWhateverTheLoadsSearchAnswersAfter) {
    logInThroughScreen(kPhone, "123456");
    struct Case {
        const char* name;
        int pudongMs;  // how long the map takes to answer for Pudong
        std::function<void()> byTheLogin;
        QString label;
        QString address;
        QStringList asked;
        QStringList sites;
    };
    const QStringList chaoyangSites{"望京站", "三里屯站"};
    // The search for Chaoyang starts with the login and takes 1000. Pudong's answer needs 5000 in
    // the first case and so comes after it, and 1000 in the second, where it comes before it but
    // still after the login. In the last two cases the login starts no search, and Pudong's answer
    // finds nobody waiting for it.
    const Case cases[] = {
        {"moved, the login's search answers first",
         5000,
         [] { KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang); },
         KRNetworkSelectedController::kNoLocation,
         "北京  朝阳区",
         {"110105"},
         chaoyangSites},
        {"moved, the load's search answers first",
         1000,
         [] { KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang); },
         KRNetworkSelectedController::kNoLocation,
         "北京  朝阳区",
         {"110105"},
         chaoyangSites},
        {"a region stored",
         5000,
         [] { storeRegion("北京", "北京市", "朝阳区"); },
         "北京市 朝阳区",
         "",
         {"110105"},
         chaoyangSites},
        {"no location",
         1000,
         [] { loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::Denied); },
         KRNetworkSelectedController::kNoLocation,
         "",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
        // The last case denies location, so each pass allows it again before the picker opens.
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::AuthorizedAlways);
        map::ReGeocodeSearch::setPlaces(
            {{kPudong.latitude, kPudong.longitude, {"上海市", "", "浦东新区"}, c.pudongMs},
             {kChaoyang.latitude, kChaoyang.longitude, {"北京市", "", "朝阳区"}, 1000}});
        KRCenterCoordinate::setCenterCoordinateWithCoor(kPudong);
        const int asked = sent(kSites);
        KRNetworkSelectedController* picker = openSitePicker();
        ASSERT_NE(picker, nullptr);
        clock->advance(500);
        // Changes the courier's situation just before the announcement, so the picker finds the
        // new one when it looks again.
        c.byTheLogin();
        notes::NotificationCenter::defaultCenter().post(kUserLoggedInNotification);
        // Long enough for both searches: the slowest answer needs 5000 from the opening, of which
        // 500 have passed.
        clock->advance(5000);
        ASSERT_TRUE(allAnswered());
        settle();
        EXPECT_EQ(picker->regionText(), c.label);
        EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().underAddress, c.address);
        EXPECT_EQ(areasAskedFrom(asked), c.asked);
        EXPECT_EQ(siteNames(picker), c.sites);
        // Without a location there are no sites and nothing to submit, so that case ends with the
        // checks above.
        if (!c.sites.isEmpty()) {
            tapSite(picker, 0);
            const QJsonObject body = submitCompanyInfo();
            // The submission has the city that the map left out, as the full region is recorded
            // with the site tapped.
            EXPECT_EQ(body.value("mainAddr").toString(), "北京 北京市 朝阳区");
            EXPECT_EQ(body.value("areaId").toString(), "110105");
            EXPECT_EQ(body.value("siteId").toString(), "41");
        }
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// A company change from the personal details, located in Pudong with its sites listed: the
// courier saves Qingpu on the wheels. While Qingpu's sites are out, and for good when the
// service refuses them, Pudong's are no longer there to tap; a site typed then goes with
// Qingpu and without Pudong's site id.
TEST_F(CertificationTest, ASiteGoesOnlyWithTheRegionItWasListedFor) {
    logInThroughScreen(kPhone, "123456");
    KRCenterCoordinate::setCenterCoordinateWithCoor(kPudong);
    struct Case {
        const char* name;
        QString mode;
        QJsonObject extra;
        QStringList shown;
    };
    // The two ways in which Qingpu's sites can fail to be there: a refusal, which shows the
    // service's message, and an answer still on its way, which shows none.
    const Case cases[] = {
        {"refused",
         "body",
         {{"body", QJsonObject{{"code", 500}, {"msg", "网点查询失败"}}}, {"count", 1}},
         {"网点查询失败"}},
        {"answered late", "wait", {{"count", 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        ASSERT_NE(push(new KRPersonalDetailController), nullptr);
        auto* companies = new KRCompanySelectController;
        // The flag goes from the company picker to the site picker that it opens, which is checked
        // below.
        companies->setIsFromPersonalDetailInfo(true);
        ASSERT_NE(push(companies), nullptr);
        ASSERT_TRUE(waitUntil([&] { return companies->companys().size() == 3; }));
        tapOn(companies->itemAtIndex(0));
        settle();
        auto* picker = top<KRNetworkSelectedController>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->isFromPersonalDetailInfo());
        ASSERT_TRUE(waitUntil([&] {
            return siteNames(picker) == QStringList{"张江站", "金桥站"};
        }));

        KRSelectPickerView* wheels = openWheels(picker);
        ASSERT_NE(wheels, nullptr);
        // Three rows on from Pudong's place in the district wheel.
        krtest::turnWheel(window.get(), wheels->pickerView(), 2, 3);
        ASSERT_EQ(shownOn(wheels), (QStringList{"上海", "上海市", "青浦区"}));
        const int asked = sent(kSites);
        // Set only after Pudong's list has been answered, so the single fault falls on Qingpu's
        // request.
        service->fault(kSites, c.mode, c.extra);
        tapOn(wheels->saveButton());
        settle();
        settle();  // the panel slides away
        ASSERT_TRUE(waitForReceived(withCode(kSites), asked + 1));
        EXPECT_EQ(lastSent(kSites).value("areaId").toString(), "310118");
        ASSERT_TRUE(allAnswered());
        settle();
        EXPECT_EQ(messages(), c.shown);
        clearMessages();
        EXPECT_EQ(picker->regionText(), "上海市 青浦区");
        // The old list is gone from the moment of the save and does not wait for the new answer.
        EXPECT_TRUE(siteNames(picker).isEmpty()) << "Pudong's sites are still listed";
        // Taps the place of the first row although there is no row now: the picker has to stay on
        // top.
        tapSite(picker, 0);  // where 张江站 was
        EXPECT_EQ(topScreen(), picker);
        // The held answer is let through before a site is typed, so the typed site is submitted
        // with the answer already in.
        if (c.mode == "wait") {
            EXPECT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(allAnswered());
            settle();
        }

        // The way to type a site is on the empty page when that shows and in the footer otherwise;
        // both open the same question.
        tapOn(picker->emptyView()->hidden() ? picker->footerButton() : picker->emptyButton());
        settle();
        KRTextAlertView* alert = picker->textAlertView();
        alert->textQuestion()->setText("青浦站");
        tapOn(alert->btnNext());
        settle();
        const QJsonObject body = submitCompanyInfo();
        EXPECT_EQ(body.value("mainAddr").toString(), "上海 上海市 青浦区");
        EXPECT_EQ(body.value("provId").toString(), "310000");
        EXPECT_EQ(body.value("townId").toString(), "310100");
        EXPECT_EQ(body.value("areaId").toString(), "310118");
        EXPECT_EQ(body.value("siteName").toString(), "青浦站");
        // A typed site has no id. One left over from Pudong would name a site in another district.
        EXPECT_FALSE(body.contains("siteId")) << body.value("siteId").toString().toStdString();
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// What the region picker saves is what its wheels show when 保存 is tapped: a district flicked
// just before is saved and moves nothing after; a city flicked while the province still glides
// is reset with the province's cities, and the wheel shows the city saved.
TEST_F(CertificationTest, TheRegionSavedIsWhatTheWheelsShowAtTheTap) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
    loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::Denied);
    struct Case {
        const char* name;
        std::function<void(ui::PickerView*)> turn;  // then 保存 at once
        QStringList saved;
    };
    const Case cases[] = {
        {"a district flicked, 保存 while it glides",
         [&](ui::PickerView* wheels) {
             // A flick leaves the wheel gliding, and 100 milliseconds later it still is. The row
             // it is heading for already counts as the selected one.
             krtest::flickWheel(window.get(), wheels, 2, 2);
             clock->advance(100);
         },
         {"北京", "北京市", "朝阳区"}},
        {"the province flicked, then the city while the province glides",
         [&](ui::PickerView* wheels) {
             // Brings the province wheel to rest on its third row. The flick that follows sends it
             // one further, to 山西省, and the city is dragged while it moves.
             krtest::turnWheel(window.get(), wheels, 0, 2);  // 河北省, whose cities are many
             krtest::flickWheel(window.get(), wheels, 0, 1);
             clock->advance(20);
             // The middle of the city wheel in window coordinates, from which the drag goes 40
             // points up.
             const QPointF city =
                 wheels->convertPoint(wheels->rectForComponent(1).center(), nullptr);
             krtest::drag(window.get(), city, city - QPointF(0, 40), 4, 30);
             // Lets the province come to rest. Its cities replace the earlier ones, so the city
             // and district wheels stand on their first rows, 太原市 and 小店区.
             clock->advance(400);
         },
         {"山西省", "太原市", "小店区"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRNetworkSelectedController* picker = openSitePicker();
        ASSERT_NE(picker, nullptr);
        KRSelectPickerView* wheels = openWheels(picker);
        ASSERT_NE(wheels, nullptr);
        c.turn(wheels->pickerView());
        // Read before the tap, so that what is saved is held against what the courier had in view.
        const QStringList shown = shownOn(wheels);
        EXPECT_EQ(shown, c.saved);
        const int asked = sent(kSites);
        tapOn(wheels->saveButton());
        settle();
        settle();  // the panel slides away, and any glide would have ended
        // The label leaves out the province, hence mid(1); the recorded address has all three
        // names.
        EXPECT_EQ(picker->regionText(), shown.mid(1).join(' '));
        EXPECT_EQ(KRSelfInfomation::shareSelfInfomation().underAddress, shown.join(' '));
        // Exactly one request: a glide that ended after the save did not ask again.
        EXPECT_EQ(sent(kSites), asked + 1);
        ASSERT_TRUE(allAnswered());
        tapOn(picker->regionView());
        settle();
        ASSERT_NE(picker->selectPickerView(), nullptr);
        EXPECT_EQ(shownOn(picker->selectPickerView()), shown) << "the wheels open on it again";
        tapOn(picker->selectPickerView()->cancelButton());
        settle();
        homeStack()->popToRootViewController(false);
        settle();
    }
}

// A typed name is taken when it has two to twenty ideographs and nothing else. A refusal leaves
// the listed site and its id in the record, while an accepted name replaces the site and drops the
// id.
TEST_F(CertificationTest, ATypedSiteMustBeTwoToTwentyIdeographs) {
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    KRNetworkSelectedController* picker = openSitePicker();
    ASSERT_NE(picker, nullptr);
    // Twenty times the same ideograph: the longest name allowed. The case with one more is the
    // shortest that is too long.
    const QString twenty = QString(20, QChar(0x4E00));
    struct Case {
        QString text;
        const char* shown;  // null: accepted; empty: nothing at all
    };
    // The refused names are too short, too long, or contain a letter, a digit, a blank or a
    // punctuation mark. Blanks alone are no name at all, and nothing is said about them.
    const Case cases[] = {
        {"张江", nullptr},
        {twenty, nullptr},
        {"张", "请输入正确的网点名称"},
        {twenty + "一", "请输入正确的网点名称"},
        {"张江a", "请输入正确的网点名称"},
        {"张江1", "请输入正确的网点名称"},
        {"张 江", "请输入正确的网点名称"},
        {"张江。", "请输入正确的网点名称"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A listed site is put in place for each case, so it shows whether the typed one replaced
        // it or left it alone.
        record.underSite = "望京站";
        record.underSiteId = "41";
        picker->networkButtonDidClicked();
        settle();
        KRTextAlertView* alert = picker->textAlertView();
        alert->textQuestion()->setText(c.text);
        tapOn(alert->btnNext());
        settle();
        // Null means accepted, which is tested on the pointer; an empty text means the question
        // was answered with nothing and no message is due.
        if (!c.shown) {
            ASSERT_NE(top<KRCompanyInfoController>(), nullptr);
            EXPECT_EQ(record.underSite, c.text);
            EXPECT_TRUE(record.underSiteId.isEmpty()) << "the listed site's id went with it";
            tapBack();
            settle();
        } else {
            EXPECT_EQ(messages(),
                      QString(c.shown).isEmpty() ? QStringList() : QStringList{c.shown});
            EXPECT_EQ(topScreen(), picker);
            EXPECT_EQ(record.underSite, "望京站");
            EXPECT_EQ(record.underSiteId, "41");
            clearMessages();
        }
    }
}

// The rules of the last form. The work number is checked on submitting, the waybill is cut while
// typing, and the button is usable only when both fields hold something. A scanned code is set and
// not typed, so the limit does not apply to it.
TEST_F(CertificationTest, TheWorkNumberIsLettersAndDigitsAndTheWaybillKeepsToTwentyFour) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    record.underCompany = "顺达快递";
    record.underCompanyId = "7";
    record.underSite = "望京站";
    auto* form = push(new KRCompanyInfoController);
    ASSERT_NE(form, nullptr);
    // The stored record's numbers come in on the first showing.
    EXPECT_EQ(form->workNumField()->text(), "SD1001");
    EXPECT_EQ(form->expressNumField()->text(), "SD88000001");
    EXPECT_TRUE(form->submitButton()->isEnabled());
    struct Case {
        const char* workId;
        const char* shown;
    };
    // A hyphen, a blank inside and an ideograph are each refused, and blanks alone count as no
    // work number.
    const Case cases[] = {
        {"   ", "请输入工号"},
        {"SD-1", "请输入正确的工号"},
        {"SD 1", "请输入正确的工号"},
        {"工号1", "请输入正确的工号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workId);
        form->workNumField()->setText(c.workId);
        tapOn(form->submitButton());
        EXPECT_EQ(messages(), QStringList{c.shown});
        clearMessages();
    }
    // Not one of the refused numbers led to a request.
    EXPECT_EQ(sent(kSubmit), 0);

    form->expressNumField()->setText(QString());
    // 28 digits are typed and 24 stay.
    typeInto(form->expressNumField(), "1234567890123456789012345678");
    EXPECT_EQ(form->expressNumField()->text(), "123456789012345678901234");
    form->workNumField()->setText(QString());
    typeInto(form->workNumField(), "7");
    EXPECT_TRUE(form->submitButton()->isEnabled());
    form->expressNumField()->setText(QString());
    // The focus is still in the work number, so the key goes there and the waybill remains empty.
    typeKeys("8");
    EXPECT_FALSE(form->submitButton()->isEnabled()) << "the waybill is empty";
    // Kept so that the visit to the scanner can be shown to leave the work number as typed.
    const QString typed = form->workNumField()->text();

    // A scanned code goes in whole, past the typing limit.
    tapOn(form->scanButton());
    settle();
    auto* scanner = top<KRNumScanController>();
    ASSERT_NE(scanner, nullptr);
    // 28 characters, four more than typing allows.
    const QString longCode = QStringLiteral("SF12345678901234567890123456");
    // Calls the scanner's capture handler with a code, as the camera would, and the scanner then
    // hands it back to the form below.
    scanner->captureOutputDidOutputMetadataObjects(nullptr, {{cam::CodeKind::Code128, longCode}});
    settle();
    ASSERT_EQ(topScreen(), form);
    EXPECT_EQ(form->expressNumField()->text(), longCode);
    EXPECT_EQ(form->workNumField()->text(), typed);
    EXPECT_TRUE(form->submitButton()->isEnabled());

    // A blank waybill enables the button but is not sent; the label's suffix is not sent.
    form->expressNumField()->setText("   ");
    tapOn(form->submitButton());
    ASSERT_TRUE(waitForReceived(withCode(kSubmit), 1));
    const QJsonObject body = lastSent(kSubmit);
    // The waybill is left out of the body altogether and not sent as an empty text.
    EXPECT_FALSE(body.contains("expressNum"));
    EXPECT_EQ(body["siteName"].toString(), "望京站");
    EXPECT_EQ(body["provId"].toString(), "0") << "no region";
    // The record was given a site's name without an id, and the body follows it.
    EXPECT_FALSE(body.contains("siteId"));
}

// While the submission is out the courier goes back, picks another company and corrects the
// name: the answer marks the stored record with the company and the name that were sent.
TEST_F(CertificationTest, ASubmissionAnsweredLateStoresWhatWasSent) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    record.headIcon = "http://127.0.0.1:1/avatar.jpeg";
    record.cardIdImage = "http://127.0.0.1:1/front.jpeg";
    record.reCardImg = "http://127.0.0.1:1/back.jpeg";
    KRCompleteInfoController* info = openCompleteInfo();
    ASSERT_NE(info, nullptr);
    info->nameField()->setText("张三丰");
    info->IDField()->setText("110101199003071234");
    // The company picker is pushed under the form, so a tap on the form's company leads back to
    // this one.
    auto* picker = push(new KRCompanySelectController);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picker->companys().size() == 3; }));
    // Pushing the screens by hand goes round the next button, which would have put the name into
    // the record.
    record.userName = "张三丰";
    record.underCompany = "快捷速运";
    record.underCompanyId = "7";
    record.underSite = "望京站";
    auto* form = push(new KRCompanyInfoController);
    ASSERT_NE(form, nullptr);
    form->setIsFromCompleteInfo(true);
    // The submission's answer is held, and everything up to releaseAwaited() happens while it is
    // out.
    service->fault(kSubmit, "wait", {{"count", 1}});
    tapOn(form->submitButton());
    ASSERT_TRUE(waitForReceived(withCode(kSubmit), 1));
    EXPECT_EQ(lastSent(kSubmit)["name"].toString(), "张三丰");

    tapOn(form->companyView());
    settle();
    ASSERT_EQ(topScreen(), picker);
    tapOn(picker->itemAtIndex(1));
    settle();
    // The record now names another company than the one sent, which sets the two apart for the
    // check at the end.
    ASSERT_EQ(record.underCompany, picker->companys().at(1).companyName);
    tapBack();
    settle();
    ASSERT_EQ(topScreen(), info);
    info->nameField()->setText("李四");
    // The next button takes the corrected name into the record.
    tapOn(info->nextButton());
    settle();
    ASSERT_EQ(record.userName, "李四");

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(kSubmit));
    settle();
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAuth(), QJsonValue("1"));
    // The record by now says 李四 and the other company. The stored values are 快捷速运 and 张三丰, so they
    // come from what was sent.
    EXPECT_EQ(KRLocalUserInfoUtils::getUserCompany().toString(), "快捷速运");
    EXPECT_EQ(KRLocalUserInfoUtils::getUserName().toString(), "张三丰");
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar().toString(), "http://127.0.0.1:1/avatar.jpeg");
}

// Back while the submission is out: the answer that comes after still marks the stored record
// as under review, so the courier is not sent to certify a second time; where the answer
// would have led was the screen's, and the courier has gone elsewhere.
TEST_F(CertificationTest, ASubmissionAnsweredAfterBackStillMarksTheRecord) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    record.underCompany = "快捷速运";
    record.underCompanyId = "7";
    record.underSite = "望京站";
    record.userName = "张三丰";
    // A screen between the first one and the form, so a return to the first screen after the late
    // answer would be noticed.
    auto* cover = new Cover;
    homeStack()->pushViewController(cover, false);
    auto* form = push(new KRCompanyInfoController);
    ASSERT_NE(form, nullptr);
    form->setIsFromCompleteInfo(true);
    service->fault(kSubmit, "wait", {{"count", 1}});
    tapOn(form->submitButton());
    ASSERT_TRUE(waitForReceived(withCode(kSubmit), 1));
    tapBack();
    ASSERT_EQ(topScreen(), cover);
    // The courier who logged in has auth 3, and the submission alone does not change that.
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAuth().toInt(), 3);

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(kSubmit));
    settle();
    // The form is gone, yet its answer is still worked through: the stored record has the new
    // state, the company and the name.
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAuth(), QJsonValue("1"));
    EXPECT_EQ(KRLocalUserInfoUtils::getUserCompany().toString(), "快捷速运");
    EXPECT_EQ(KRLocalUserInfoUtils::getUserName().toString(), "张三丰");
    // The screen on top is still the one the courier went back to.
    EXPECT_EQ(topScreen(), cover);
}

// A refusal by the service shows its message and leaves the stored state at 3 and the form on the
// screen. What was entered stays in the record for another try, and the site is kept there without
// the suffix that its label adds.
TEST_F(CertificationTest, AFailedSubmissionKeepsTheStoredRecordAndTheScreen) {
    logInThroughScreen(kPhone, "123456");
    KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
    record.underCompanyId = "7";
    record.underSite = "望京站";
    auto* form = push(new KRCompanyInfoController);
    ASSERT_NE(form, nullptr);
    form->setIsFromCompleteInfo(true);
    service->fault(kSubmit, "body",
                   {{"body", QJsonObject{{"code", 500}, {"msg", "认证信息有误"}}}, {"count", 1}});
    tapOn(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{"认证信息有误"});
    EXPECT_EQ(topScreen(), form);
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAuth().toInt(), 3);
    // The work number from the stored courier has gone into the record with the submission and
    // stays there after the refusal.
    EXPECT_EQ(record.courierWorkId, "SD1001");
    EXPECT_EQ(record.underSite, "望京站") << "kept without the label's suffix";
    clearMessages();
    // Shown again (back from the scanner): the suffix is not doubled.
    push(new KRNumScanController);
    // Coming back makes the form appear a second time and fill its labels again. The suffix is
    // added to the bare name from the record, so it stands there once.
    tapBack();
    settle();
    EXPECT_EQ(form->networkLabel()->text(), "望京站网点");
}

}  // namespace certificationtest
