# The round trip runs against devservice, started through the test harness.
target_link_libraries(bench_${stem} PRIVATE krtestsupport)
