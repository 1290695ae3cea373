# Several tests wait for devservice and the socket; give them room on a busy machine.
list(APPEND KR_TEST_PROPERTIES TIMEOUT 120)
# The program itself is run as a child process.
add_dependencies(${name} courier)
target_compile_definitions(${name} PRIVATE KR_COURIER_PROGRAM="$<TARGET_FILE:courier>")
