# Every paged list of the app is opened over home against devservice and pulled to its end;
# give the flows room on a busy machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
