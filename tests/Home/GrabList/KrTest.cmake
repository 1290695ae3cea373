# The flows wait for devservice and the socket; give them room on a busy machine. The ticker
# opens an activity's page.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
kr_test_opens_web_pages()
