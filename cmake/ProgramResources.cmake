# Puts a program's resources into its own file: after linking, the program writes its
# resource container (a new build GUID, resource strings, version, form texts rendered
# offscreen) and objcopy adds it as the section .kivres, which the program reads as data.
find_program(OBJCOPY_PROGRAM NAMES objcopy REQUIRED)

function(kiv_program_resources target)
  set(container "${CMAKE_CURRENT_BINARY_DIR}/${target}.kivres")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:${target}> --kiv-write-resources ${container}
    COMMAND ${OBJCOPY_PROGRAM} --add-section .kivres=${container} --set-section-flags .kivres=noload,readonly
            $<TARGET_FILE:${target}>
    COMMENT "Embedding the resources of ${target}"
    VERBATIM)
endfunction()
