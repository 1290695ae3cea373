# The device zone of these tests is not UTC, so that local and UTC texts differ; the
# expectations are built in local time and hold in any zone.
list(APPEND KR_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "TZ=set:Asia/Shanghai")
