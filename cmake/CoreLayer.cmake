# The core layer uses QtCore and libpq only. vanto_core_layer(TARGET) makes every include
# of a QtWidgets, QtGui or QtPrintSupport header by TARGET's sources fail with a clear
# message: a folder of stand-in headers, searched before Qt's own, holds an #error for each
# header those modules have.
get_target_property(_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(_dir ${_qt_core_includes})
  if(_dir MATCHES "/QtCore$")
    get_filename_component(QT_HEADERS_ROOT "${_dir}" DIRECTORY)
  endif()
endforeach()
if(NOT QT_HEADERS_ROOT)
  message(FATAL_ERROR "The Qt header folder was not found among Qt6::Core's include folders.")
endif()

set(VANTO_CORE_GUARD_DIR "${CMAKE_BINARY_DIR}/core-layer-guard")
foreach(_module QtWidgets QtGui QtPrintSupport)
  file(GLOB _headers RELATIVE "${QT_HEADERS_ROOT}/${_module}" "${QT_HEADERS_ROOT}/${_module}/*")
  foreach(_header ${_headers})
    set(_stub "${VANTO_CORE_GUARD_DIR}/${_module}/${_header}")
    if(NOT EXISTS "${_stub}")
      file(WRITE "${_stub}"
        "#error \"Core code must not include ${_module}/${_header}: widget code stands in a Widgets/ folder of the widgets layer.\"\n")
    endif()
  endforeach()
endforeach()

function(vanto_core_layer target)
  target_include_directories(${target} BEFORE PRIVATE "${VANTO_CORE_GUARD_DIR}")
endfunction()
