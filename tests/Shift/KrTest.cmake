# Twelve hours of a courier's day on the manual clock, against devservice, without a restart.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
# Home shows its pages on the way.
kr_test_opens_web_pages()
