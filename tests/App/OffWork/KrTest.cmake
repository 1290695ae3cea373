# Whole-app sessions against devservice, each through a lock, a lost network, a refusal or a
# relaunch.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
# Home shows its pages on the way.
kr_test_opens_web_pages()
