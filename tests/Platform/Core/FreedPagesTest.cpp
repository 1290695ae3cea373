#include "Core/FreedPages.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <vector>

// The sanitizer's allocator stands in for the system's and takes none of its settings.
#if defined(__SANITIZE_ADDRESS__)
#define KR_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KR_OWN_ALLOCATOR 1
#endif
#endif

namespace {

long faultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kPictures = 3;

// What a screen does to memory: it paints a few full-window pictures and lets them go. Returns
// the pages it took as fresh faults.
long pagesFaultedByAScreen() {
    const long before = faultsOfThisThread();
    {
        std::vector<QImage> pictures;
        for (int i = 0; i < kPictures; ++i) {
            pictures.emplace_back(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
            pictures.back().fill(Qt::white);
        }
    }
    return faultsOfThisThread() - before;
}

}  // namespace

TEST(FreedPagesTest, TheNextScreenPaintsIntoThePagesOfTheLast) {
#ifdef KR_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator does not take the setting";
#endif
    core::keepFreedPages();
    const long pagesOfAScreen = long(kPictures) * kWidth * kHeight * 4 / 4096;
    // The first screens take their pages; from then on the pages freed are the ones used.
    ASSERT_GT(pagesFaultedByAScreen(), pagesOfAScreen / 2) << "the pictures took no pages at all";
    pagesFaultedByAScreen();
    for (int screen = 0; screen < 3; ++screen) {
        EXPECT_LT(pagesFaultedByAScreen(), pagesOfAScreen / 10) << "screen " << screen;
    }
}
