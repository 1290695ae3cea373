# Every case opens its screens against devservice and waits for the socket; give them room
# on a busy machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
