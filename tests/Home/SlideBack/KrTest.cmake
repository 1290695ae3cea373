# Whole-app sessions against devservice: what the service sends while a screen slides back.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
# Home shows its pages on the way.
kr_test_opens_web_pages()
