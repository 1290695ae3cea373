# Each row walks its screen through every outcome against devservice and the socket; give
# them room on a busy machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
