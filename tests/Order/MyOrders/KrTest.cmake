# The flows wait for devservice and the socket; give them room on a busy machine. Times show
# in the zone the seeded orders were written for.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
list(APPEND KR_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "TZ=set:Asia/Shanghai")
