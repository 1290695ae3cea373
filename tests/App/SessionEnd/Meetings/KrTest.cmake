# Whole-app sessions against devservice: ways out that meet, what a courier keeps across them,
# answers that land after the next login. The table of every screen stays in the folder above;
# the two are apart so that neither alone sets the length of a run.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 900)
# Home shows its pages on the way.
kr_test_opens_web_pages()
