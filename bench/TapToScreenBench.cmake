# The app runs against devservice and is walked by the test harness's walker.
target_link_libraries(bench_${stem} PRIVATE krtestsupport)
