#The flows wait for devservice and for the camera's reader thread; give them room on a busy
#machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
