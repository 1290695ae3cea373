/*
 * Checks that the device identifier stays the same from launch to launch, even when the vendor
 * identifier it was first taken from is lost or damaged. Each test has a data root of its own, and
 * a small program run on that root plays another launch of the app. What the launches share is
 * therefore what is stored there.
 */
#include "Device/Device.h"
#include "Files/Files.h"
#include "Keychain/Keychain.h"
#include "Store/DeviceIDTool.h"
#include "Store/HDeviceIdentifier.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

namespace {

class DeviceIdentifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = krtest::tempDir();
        files::setDataRoot(root_);
    }
    void TearDown() override { files::setDataRoot(QString()); }

    // The identifier another launch of the app on this device reports.
    QString fromAnotherProcess() {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // setDataRoot reaches this process alone; the child learns the root from its environment.
        env.insert("KR_DATA_ROOT", root_);
        process.setProcessEnvironment(env);
        process.start(KR_DEVICE_ID_PRINTER, {});
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    }

    QString root_;
};

TEST_F(DeviceIdentifierTest, StableAcrossProcessesAndVendorChanges) {
    const QString first = fromAnotherProcess();
    // A UUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36);
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    EXPECT_EQ(first, first.toUpper());

    // This process finds the item the other one stored.
    EXPECT_FALSE(HDeviceIdentifier::syncDeviceIdentifier());
    EXPECT_EQ(HDeviceIdentifier::deviceIdentifier(), first);
    EXPECT_TRUE(HDeviceIdentifier::isFirstInstall());
    EXPECT_EQ(DeviceIDTool::deviceUUID(), first);

    // A new vendor identifier (the app's own data wiped) does not replace the stored item.
    ASSERT_TRUE(QFile::remove(root_ + "/Library/VendorIdentifier"));
    // With its file gone, the vendor identifier is made anew and differs; the stored item has to
    // win over it.
    const QString vendor = device::vendorIdentifier();
    EXPECT_NE(vendor, first);
    EXPECT_EQ(HDeviceIdentifier::deviceIdentifier(), first);
    EXPECT_EQ(fromAnotherProcess(), first);
    EXPECT_FALSE(HDeviceIdentifier::isFirstInstall());
    EXPECT_EQ(keychain::password("deviceIdentifier", device::bundleIdentifier()), first);
}

TEST_F(DeviceIdentifierTest, DamagedVendorFileYieldsAFreshIdentifier) {
    QDir().mkpath(root_ + "/Library");
    QFile file(root_ + "/Library/VendorIdentifier");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an identifier");
    file.close();

    const QString vendor = device::vendorIdentifier();
    EXPECT_FALSE(QUuid::fromString(vendor).isNull());
    // The same value on a second call shows that the replacement was kept and not made up afresh
    // each time.
    EXPECT_EQ(device::vendorIdentifier(), vendor);
    EXPECT_EQ(HDeviceIdentifier::deviceIdentifier(), vendor);
}

}  // namespace
