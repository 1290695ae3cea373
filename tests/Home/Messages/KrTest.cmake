# The flows wait for devservice and the socket; give them room on a busy machine. A tapped
# activity opens its page.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
kr_test_opens_web_pages()
