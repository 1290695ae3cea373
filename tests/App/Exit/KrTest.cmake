# The quitting app is a program of its own, run as a child process.
if(NOT TARGET kr_quit_while_fetching)
    add_executable(kr_quit_while_fetching ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/QuitWhileFetching.cpp)
    target_link_libraries(kr_quit_while_fetching PRIVATE krclasses)
endif()
add_dependencies(${name} kr_quit_while_fetching)
target_compile_definitions(${name} PRIVATE
    KR_QUIT_WHILE_FETCHING="$<TARGET_FILE:kr_quit_while_fetching>")
