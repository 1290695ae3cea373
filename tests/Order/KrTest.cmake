# The flows wait for devservice, the socket and its reconnects; give them room on a busy
# machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
kr_test_opens_web_pages()
