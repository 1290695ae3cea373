#include "WebView/WebEngine.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The cases written in files directly inside tests/<folder>/, as a filter naming each one.
// Empty when there are none.
std::string folderFilter(std::string_view folder) {
    const std::string wanted = "/tests/" + std::string(folder);
    std::string filter;
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const auto* suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const auto* info = suite->GetTestInfo(j);
            const std::string_view file = info->file();
            const auto slash = file.rfind('/');
            if (slash == std::string_view::npos || !file.substr(0, slash).ends_with(wanted)) {
                continue;
            }
            if (!filter.empty()) {
                filter += ':';
            }
            filter += std::string(info->test_suite_name()) + '.' + info->name();
        }
    }
    return filter;
}

}  // namespace

// Every test folder is built into this one program; "--folder=Network/Request" runs only the
// cases of tests/Network/Request (each folder runs in a process of its own).
int main(int argc, char** argv) {
    // Tests never need a screen; the offscreen platform renders widgets all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Tests make no noise: players and sounds run silently on the clock alone.
    if (qEnvironmentVariableIsEmpty("KR_AUDIO_OUTPUT")) {
        qputenv("KR_AUDIO_OUTPUT", "none");
    }
    // What a case writes to the phone's folders without a root of its own (the device
    // identifier, the keychain, the defaults of a screen made outside the app) stays in this
    // process: folders run side by side, and a user's own folder outlives the run.
    QTemporaryDir dataRoot;
    if (qEnvironmentVariableIsEmpty("KR_DATA_ROOT") && dataRoot.isValid()) {
        qputenv("KR_DATA_ROOT", dataRoot.path().toUtf8());
    }
    web::prepareProcess();
    ::testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kFolderFlag = "--folder=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(kFolderFlag)) {
            continue;
        }
        const std::string filter = folderFilter(arg.substr(kFolderFlag.size()));
        if (filter.empty()) {
            std::fprintf(stderr, "no test cases in folder %s\n", argv[i] + kFolderFlag.size());
            return 1;
        }
        GTEST_FLAG_SET(filter, filter);
    }
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Objects handed to deleteLater() in the last test go now, not as leaks at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
