# The program itself is run as a child process.
add_dependencies(${name} courier)
target_compile_definitions(${name} PRIVATE KR_COURIER_PROGRAM="$<TARGET_FILE:courier>")
