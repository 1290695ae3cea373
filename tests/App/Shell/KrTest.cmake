# The main road opens each screen a hundred times against devservice; give it room on a busy
# machine and under the sanitizers.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 600)
