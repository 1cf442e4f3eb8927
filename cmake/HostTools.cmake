# Tools the build runs on this machine, taken from a build of the same sources for it:
# QUILLBOX_HOST_TOOLS_DIR is that build folder (it needs the targets quillbox-rawkey and
# quillbox_artwork). They keep their target names, so the build steps read the same.
set(QUILLBOX_HOST_TOOLS_DIR "" CACHE PATH "Build folder of the same sources for this machine")
if(NOT QUILLBOX_HOST_TOOLS_DIR)
    message(FATAL_ERROR "Cross-building needs QUILLBOX_HOST_TOOLS_DIR: a build for this machine")
endif()
foreach(tool store/quillbox-rawkey artwork/quillbox_artwork)
    get_filename_component(name ${tool} NAME)
    if(NOT EXISTS ${QUILLBOX_HOST_TOOLS_DIR}/${tool})
        message(FATAL_ERROR "${QUILLBOX_HOST_TOOLS_DIR}/${tool} is missing: build ${name} there")
    endif()
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${QUILLBOX_HOST_TOOLS_DIR}/${tool})
endforeach()
