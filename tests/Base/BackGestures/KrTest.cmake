# Every case logs a courier in against devservice and most open a web page on the way.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 300)
kr_test_opens_web_pages()
