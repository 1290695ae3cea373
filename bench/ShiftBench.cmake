# The app runs a whole day against devservice, walked by the test harness's walker.
target_link_libraries(bench_${stem} PRIVATE krtestsupport)
