kr_test_opens_web_pages()
