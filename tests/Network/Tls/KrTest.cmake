# The app launched against devservice behind TLS fronts of the test's own, through login to a
# pushed order; give the walk room on a busy machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
# Home shows its pages on the way.
kr_test_opens_web_pages()
