# Linux builds: compiles a resource script with the resource compiler, as for Windows but
# with the stand-in <windows.h>, and adds to `target` the compiled bytes as a module handle
# that `namespace`::embeddedResources() (declared in `header`) answers.
find_program(MORVEX_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres
             REQUIRED)

function(morvex_embed_resources target script namespace header)
  get_filename_component(name ${script} NAME_WE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}_res.cpp)
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${MORVEX_WINDRES} --preprocessor=${CMAKE_C_COMPILER} --preprocessor-arg=-E
            --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED -I ${PROJECT_SOURCE_DIR}
            -I ${PROJECT_SOURCE_DIR}/winapi/include -O res ${script} ${res}
    DEPENDS ${script} ${PROJECT_SOURCE_DIR}/winapi/include/windows.h ${ARGN}
    COMMENT "Compiling ${name}.rc")
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${res} -DOUTPUT=${cpp} -DNAMESPACE=${namespace}
            -DHEADER=${header} -P ${PROJECT_SOURCE_DIR}/cmake/embed_resources.cmake
    DEPENDS ${res} ${PROJECT_SOURCE_DIR}/cmake/embed_resources.cmake)
  target_sources(${target} PRIVATE ${cpp})
endfunction()
