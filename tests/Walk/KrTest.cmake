# A courier's whole shift against devservice, each step of it as a picture under build/walk.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
# Home shows its pages on the way.
kr_test_opens_web_pages()
