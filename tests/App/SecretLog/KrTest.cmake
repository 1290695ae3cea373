# A courier's account and money flows, one after another, against devservice: give them room
# on a busy machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
