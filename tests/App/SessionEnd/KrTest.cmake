# Many whole-app sessions against devservice, each ended on another screen.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 900)
# Home shows its pages on the way.
kr_test_opens_web_pages()
