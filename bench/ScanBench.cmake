# Camera frames are made with the test harness's code writer.
target_link_libraries(bench_${stem} PRIVATE krtestsupport)
