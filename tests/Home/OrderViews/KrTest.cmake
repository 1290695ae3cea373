# The rows' deadlines are read in the device zone: pinned east of Greenwich, where the manual
# clock's morning and the texts of the cases are local.
list(APPEND KR_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "TZ=set:Asia/Shanghai")
