# Whole-app sessions against devservice: the courier's taps between an unlock and the
# auto-login's answer.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
# Home shows its pages on the way.
kr_test_opens_web_pages()
