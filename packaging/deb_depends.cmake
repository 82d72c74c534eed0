# Read by CPack before it makes the Debian package. dpkg-shlibdeps finds the libraries the program links;
# the program also loads QML modules (the imports of its QML files, found by qmlimportscanner) and a few
# files by name. The packages that hold those on this machine become dependencies too, each at least at
# the upstream version the program was built with.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

execute_process(
    COMMAND ${CPACK_VELMORA_IMPORT_SCANNER} -rootPath ${CPACK_VELMORA_QML_SOURCES}
            -importPath ${CPACK_VELMORA_QT_QML}
    OUTPUT_VARIABLE imports RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "qmlimportscanner failed on ${CPACK_VELMORA_QML_SOURCES}")
endif()

set(files ${CPACK_VELMORA_RUNTIME_FILES})
string(JSON count LENGTH "${imports}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON type GET "${imports}" ${i} type)
    # The program's own module is compiled in and has no path.
    string(JSON path ERROR_VARIABLE no_path GET "${imports}" ${i} path)
    if(type STREQUAL "module" AND NOT no_path)
        list(APPEND files ${path}/qmldir)
    endif()
endforeach()

set(packages)
foreach(file IN LISTS files)
    execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        message(FATAL_ERROR "no installed package holds ${file}, which the program loads (scripts/setup installs it)")
    endif()
    # "name:arch: /path" or "name: /path"
    string(REGEX MATCH "^[^:]+" owner "${owner}")
    list(APPEND packages ${owner})
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)

set(depends)
foreach(package IN LISTS packages)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package} OUTPUT_VARIABLE version)
    # [epoch:]upstream[+suffix][-revision]: the epoch and the upstream release numbers.
    string(REGEX MATCH "^([0-9]+:)?[0-9][0-9.]*" version "${version}")
    list(APPEND depends "${package} (>= ${version})")
endforeach()
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${depends})
message(STATUS "Dependencies of what the program loads at run time: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
