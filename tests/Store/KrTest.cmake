# The device-identifier tests start a second process on the same data root.
if(NOT TARGET kr_device_id_printer)
    add_executable(kr_device_id_printer ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/DeviceIdPrinter.cpp)
    target_link_libraries(kr_device_id_printer PRIVATE krclasses)
endif()
add_dependencies(${name} kr_device_id_printer)
target_compile_definitions(${name} PRIVATE
    KR_DEVICE_ID_PRINTER="$<TARGET_FILE:kr_device_id_printer>")
