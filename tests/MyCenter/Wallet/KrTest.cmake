# The money flows wait for devservice and the socket; give them room on a busy machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
