# Reads every #include "..." under src/ and fails, naming the file and the arrow, where a folder
# includes a header of a folder it may not use: the layering below is the design's, each folder
# with every folder it may include (its own always). A folder missing from the table fails too.
# Run by CTest: cmake -DSOURCE_DIR=<the source tree> -P CheckLayers.cmake
#
#   geometry <- body <- figures;  parallel <- raster <- platform <- dialogs <- view <- scene <- app
#   (view also uses figures, body and pictures; pictures uses Qt alone)
set(allowed_geometry "")
set(allowed_body geometry)
set(allowed_figures body geometry)
set(allowed_parallel "")
set(allowed_raster parallel)
set(allowed_pictures "")
set(allowed_platform raster)
set(allowed_dialogs platform raster body geometry)
set(allowed_view dialogs platform raster pictures figures body geometry parallel)
set(allowed_scene view ${allowed_view})
set(allowed_app scene ${allowed_scene})
# The folders that build on the standard library alone.
set(without_qt geometry body figures parallel)

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> -P CheckLayers.cmake")
endif()
set(src ${SOURCE_DIR}/src)
file(GLOB_RECURSE sources RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
set(faults 0)
set(checked 0)
foreach(file IN LISTS sources)
    string(REGEX MATCH "^[^/]+" from "${file}")
    if(NOT DEFINED allowed_${from})
        message(SEND_ERROR "src/${file}: the folder ${from} has no row in the layer table")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    file(STRINGS ${src}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        math(EXPR checked "${checked} + 1")
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(header ${CMAKE_MATCH_1})
            set(to ${from}) # a header beside the file
            if(header MATCHES "^([^/]+)/")
                set(to ${CMAKE_MATCH_1})
            endif()
            if(NOT to STREQUAL from AND NOT to IN_LIST allowed_${from})
                message(SEND_ERROR
                        "src/${file}: ${from} -> ${to} is not allowed (#include \"${header}\"); "
                        "${from} may include: ${allowed_${from}}")
                math(EXPR faults "${faults} + 1")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[^>]*)>" AND from IN_LIST without_qt)
            message(SEND_ERROR
                    "src/${file}: ${from} -> Qt is not allowed (#include <${CMAKE_MATCH_1}>)")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()
list(LENGTH sources files)
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the layers in ${files} files under src/")
endif()
message(STATUS "${checked} includes of ${files} files under src/ follow the layers")
