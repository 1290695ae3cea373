# The main road's second half (texts and calls, scanner, settings, invitations), each screen
# opened a hundred times against devservice; the first half is in the folder above, so that
# neither alone sets the length of a run.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
