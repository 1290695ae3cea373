# Meta-object code for a library's headers, in place of AUTOMOC.
#
# AUTOMOC hands moc every include folder of the target, Qt's own included, and moc then reads
# Qt's headers again for every class: about a second per header, paid again in every build
# folder. The code moc writes for our headers does not depend on Qt's headers (it came out the
# same byte for byte), so here moc sees only our own folders and takes milliseconds a header.
#
# Every header is run through moc, whether or not it declares a meta-object class today (moc
# writes an empty file for one that doesn't), so adding Q_OBJECT to a header needs no change
# here. The results are compiled together in one file.
function(kr_moc_headers target)
    get_target_property(sources ${target} SOURCES)
    set(all ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc/mocs.cpp)
    set(includes "// Generated: the meta-object code of ${target}'s headers.\n")
    set(outputs "")
    foreach(header IN LISTS sources)
        if(NOT header MATCHES "\\.h$")
            continue()
        endif()
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
        string(REGEX REPLACE "\\.h$" ".cpp" rel ${rel})
        set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc/${rel})
        add_custom_command(OUTPUT ${out}
            COMMAND Qt6::moc --no-notes -I${CMAKE_SOURCE_DIR}/Classes -I${CMAKE_SOURCE_DIR}/Platform
                    ${header} -o ${out}
            DEPENDS ${header} Qt6::moc
            COMMENT "moc ${rel}"
            VERBATIM)
        list(APPEND outputs ${out})
        string(APPEND includes "#include \"${out}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT ${all} CONTENT "${includes}")
    set_source_files_properties(${outputs} PROPERTIES HEADER_FILE_ONLY ON GENERATED ON)
    set_source_files_properties(${all} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
        OBJECT_DEPENDS "${outputs}")
    target_sources(${target} PRIVATE ${outputs} ${all})
endfunction()
